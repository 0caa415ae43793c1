// Console operations over the platform: buffered keys, paced delays, tones
// stamped on the paced timeline, and line input.
#include "common/console/console.h"

namespace kvizomat {
namespace {

// A stall longer than this (a suspended process, a slow terminal) is not
// made up for by rushing the following steps; pacing restarts from now.
constexpr Milliseconds kMaxPacingLag{250};

}  // namespace

void Console::Write(std::string_view bytes) {
    for (const char byte : bytes) {
        if (byte == '\a') {
            platform_.Bell();
        } else {
            screen_.Put(static_cast<std::uint8_t>(byte));
        }
    }
}

void Console::WriteLine(std::string_view bytes) {
    Write(bytes);
    Write("\r\n");
}

std::uint8_t Console::ReadKey() {
    if (keys_.empty()) {
        platform_.CollectKeys(keys_);
    }
    if (keys_.empty()) {
        platform_.Present(screen_);
        platform_.WaitForKeys(keys_);
        // The wait broke the run of paced steps.
        deadline_.reset();
    }
    const std::uint8_t code = keys_.front();
    keys_.pop_front();
    return code;
}

KeyStroke Console::ReadKeyStroke() {
    const std::uint8_t code = ReadKey();
    if (code != kKeyExtendedPrefix) {
        return KeyStroke{code, false};
    }
    return KeyStroke{ReadKey(), true};
}

bool Console::KeyPressed() {
    if (keys_.empty()) {
        platform_.Present(screen_);
        platform_.CollectKeys(keys_);
    }
    return !keys_.empty();
}

void Console::WaitForKey() {
    if (KeyPressed()) {
        return;
    }
    platform_.WaitForKeys(keys_);
    deadline_.reset();
}

std::string Console::ReadLine(Echo echo, std::size_t maxLength) {
    // Told before the first key is read, and after the last however the
    // reading ends (a program's end unwinds through it).
    struct TakingText {
        Platform& platform;
        explicit TakingText(Platform& taker) : platform(taker) { platform.TakeText(true); }
        ~TakingText() { platform.TakeText(false); }
        TakingText(const TakingText&) = delete;
        TakingText& operator=(const TakingText&) = delete;
    } takingText(platform_);
    std::string line;
    for (;;) {
        const KeyStroke key = ReadKeyStroke();
        if (key.extended) {
            continue;
        }
        if (key.code == kKeyEnter) {
            WriteLine();
            return line;
        }
        if (key.code == kKeyBackspace) {
            if (!line.empty()) {
                line.pop_back();
                Write("\b \b");
            }
            continue;
        }
        if (key.code < 32 || line.size() >= maxLength) {
            continue;
        }
        line += static_cast<char>(key.code);
        Write(echo == Echo::Hidden ? ' ' : static_cast<char>(key.code));
    }
}

Milliseconds Console::PacedNow() {
    const Milliseconds now = platform_.Now();
    if (!deadline_ || now - *deadline_ > kMaxPacingLag) {
        deadline_ = now;
    }
    return *deadline_;
}

void Console::Delay(int delayMs) {
    const Milliseconds deadline = PacedNow() + Milliseconds{delayMs > 0 ? delayMs : 0};
    deadline_ = deadline;
    platform_.Present(screen_);
    platform_.SleepUntil(deadline, keys_);
}

void Console::Sound(int frequencyHz) { platform_.SetTone(frequencyHz, PacedNow()); }

void Console::NoSound() { platform_.SetTone(std::nullopt, PacedNow()); }

void Console::PlayNotes(std::span<const Note> notes, const std::function<void(std::size_t)>& beforeNote) {
    ToneRun run;
    for (const Note& note : notes) {
        if (note.onMs > 0) {
            run.push_back(
                {note.frequencyHz > 0 ? std::optional(note.frequencyHz) : std::nullopt, Milliseconds{note.onMs}});
        }
        if (note.offMs > 0) {
            run.push_back({std::nullopt, Milliseconds{note.offMs}});
        }
    }
    // Told the end also when a program's end unwinds through the run.
    struct RunEnd {
        Platform& platform;
        explicit RunEnd(Platform& player) : platform(player) {}
        ~RunEnd() { platform.EndToneRun(); }
        RunEnd(const RunEnd&) = delete;
        RunEnd& operator=(const RunEnd&) = delete;
    } runEnd(platform_);
    platform_.BeginToneRun(run, PacedNow());
    for (std::size_t index = 0; index < notes.size(); ++index) {
        if (beforeNote) {
            beforeNote(index);
        }
        const Note& note = notes[index];
        Sound(note.frequencyHz);
        Delay(note.onMs);
        NoSound();
        if (note.offMs > 0) {
            Delay(note.offMs);
        }
    }
}

}  // namespace kvizomat
