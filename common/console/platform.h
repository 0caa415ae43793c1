// What the console layer needs from the machine: a place to show the screen,
// key codes, a monotonic clock with blocking waits, the time of day and a
// speaker. The real terminal and the test double implement it; nothing else
// in the programs sees either of them.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "common/console/screen.h"

namespace kvizomat {

using Milliseconds = std::chrono::milliseconds;
using KeyBuffer = std::deque<std::uint8_t>;

// A stretch of a run of tones: the frequency (nothing: silence) for a time.
struct ToneStretch {
    std::optional<int> frequencyHz;
    Milliseconds length{0};
    friend bool operator==(const ToneStretch&, const ToneStretch&) = default;
};
using ToneRun = std::vector<ToneStretch>;

class Platform {
public:
    virtual ~Platform() = default;

    // Shows the model; called before every wait and at the end.
    virtual void Present(const Screen& screen) = 0;

    // Appends the key codes that have arrived, without blocking.
    virtual void CollectKeys(KeyBuffer& buffer) = 0;
    // Blocks until at least one key code has arrived; appends what arrived.
    virtual void WaitForKeys(KeyBuffer& buffer) = 0;
    // Blocks until the monotonic clock reaches the deadline. Keys arriving
    // meanwhile are appended to the buffer, never lost.
    virtual void SleepUntil(Milliseconds deadline, KeyBuffer& buffer) = 0;

    // Monotonic time; only differences matter.
    virtual Milliseconds Now() = 0;
    // Hundredths of a second since midnight.
    virtual int TimeOfDayHundredths() = 0;

    // From the given point of the paced timeline on, the speaker sounds the
    // frequency, or is silent for nothing. A tone lasts until changed.
    virtual void SetTone(std::optional<int> frequencyHz, Milliseconds at) = 0;
    // The short beep of code 7, not bound to the paced timeline.
    virtual void Bell() = 0;
    // The console plays these stretches next, back to back from the given
    // point of the paced timeline, through SetTone and sleeps as ever: a
    // speaker that is told its tones ahead may take the run whole.
    // EndToneRun follows however the run ends, played through or left
    // before its end (a program's end unwinding through it).
    virtual void BeginToneRun(const ToneRun& run, Milliseconds at) {
        static_cast<void>(run);
        static_cast<void>(at);
    }
    virtual void EndToneRun() {}
    // The program means to play tones (the game with its sound on): the
    // speaker may get ready before the first. Without this call it is made
    // ready at the first tone, and a program that never sounds never
    // touches the sound device.
    virtual void ExpectSound() {}

    // Whether the program is reading a line of text (a name, a field, a
    // password): a screen without a keyboard offers its own meanwhile.
    // Nothing to do where there is always a keyboard.
    virtual void TakeText(bool taking) { static_cast<void>(taking); }

    // Whether the program writes its screens in plain letters (the game
    // with its diacritics setting off): the lines the platform shows of its
    // own, such as a terminal's size notice, are then plain too. Until a
    // program says so, they follow the locale.
    virtual void UsePlainLetters(bool plain) { static_cast<void>(plain); }
};

}  // namespace kvizomat
