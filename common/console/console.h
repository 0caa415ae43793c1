// The console: the one door through which program code reaches the screen,
// the keyboard, the clock and the speaker. It owns the screen model and the
// keyboard buffer, paces delays from deadline to deadline, and offers the
// line input that the prompts share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/console/keys.h"
#include "common/console/platform.h"
#include "common/console/screen.h"

namespace kvizomat {

enum class Echo { Visible, Hidden };

// A note of a run: the frequency for onMs, then silence for offMs.
struct Note {
    int frequencyHz;
    int onMs;
    int offMs;
};

inline constexpr std::size_t kMaxLineLength = 255;

class Console {
public:
    explicit Console(Platform& platform) : platform_(platform) {}
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Screen.
    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }
    void SetMode(ScreenMode mode) { screen_.SetMode(mode); }
    void SetTextColor(int color) { screen_.SetTextColor(color); }
    void SetBackground(int color) { screen_.SetBackground(color); }
    void SetNormalAttribute() { screen_.SetNormalAttribute(); }
    void SetWindow(int left, int top, int right, int bottom) { screen_.SetWindow(left, top, right, bottom); }
    void ResetWindow() { screen_.ResetWindow(); }
    void MoveCursor(int column, int row) { screen_.MoveCursor(column, row); }
    int CursorColumn() const { return screen_.CursorColumn(); }
    int CursorRow() const { return screen_.CursorRow(); }
    void ClearScreen() { screen_.Clear(); }
    void ClearToEndOfRow() { screen_.ClearToEndOfRow(); }
    // Writes CP852 bytes; code 7 beeps instead of being written.
    void Write(std::string_view bytes);
    void Write(char byte) { Write(std::string_view(&byte, 1)); }
    // Writes the bytes, then a line break (13, 10).
    void WriteLine(std::string_view bytes = {});

    // Keyboard.
    // Takes one code from the buffer, blocking until there is one.
    std::uint8_t ReadKey();
    // Takes one whole key: an extended key's two codes at once.
    KeyStroke ReadKeyStroke();
    // Whether a code is waiting; takes nothing.
    bool KeyPressed();
    // Blocks until a code is waiting; takes nothing.
    void WaitForKey();
    // Reads a line, echoing as it goes (blanks for Echo::Hidden), with
    // Backspace, ending with Enter and a line break. Extended and control
    // keys are ignored; at most maxLength characters are taken.
    std::string ReadLine(Echo echo = Echo::Visible, std::size_t maxLength = kMaxLineLength);

    // Time.
    // Blocks for the given time, counted from the previous deadline while no
    // blocking key read came in between, so a run of steps does not drift.
    void Delay(int delayMs);
    int TimeOfDayHundredths() { return platform_.TimeOfDayHundredths(); }

    // Speaker.
    void Sound(int frequencyHz);
    void NoSound();
    // Plays the notes in turn, each as Sound, Delay(onMs), NoSound and
    // Delay(offMs) (none for 0), calling the step before each note with its
    // index to draw what goes with it. The speaker is told the whole run
    // first, so that a terminal that plays the tones itself gets it at once.
    void PlayNotes(std::span<const Note> notes, const std::function<void(std::size_t)>& beforeNote = {});
    // Tones will follow: the speaker gets ready in the background.
    void ExpectSound() { platform_.ExpectSound(); }

    // The program's screens are in plain letters from here on, or not: the
    // platform's own lines follow.
    void UsePlainLetters(bool plain) { platform_.UsePlainLetters(plain); }

    // Shows the screen now (the programs call it only at their end).
    void Present() { platform_.Present(screen_); }

private:
    Milliseconds PacedNow();

    Platform& platform_;
    Screen screen_;
    KeyBuffer keys_;
    std::optional<Milliseconds> deadline_;
};

}  // namespace kvizomat
