// Where the program's tones go: the sound device, or, for a terminal that
// plays them itself, announcements written to the terminal in order with
// the screen.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "common/console/platform.h"

namespace kvizomat {

class SoundBackend {
public:
    using Milliseconds = std::chrono::milliseconds;

    virtual ~SoundBackend() = default;

    // From the given point of the paced timeline on, sound the frequency.
    virtual void SetTone(std::optional<int> frequencyHz, Milliseconds at, Milliseconds now) = 0;
    // The short beep of code 7, from now.
    virtual void Beep(Milliseconds now) = 0;
    // A run of tones is played next, from the point of the paced timeline
    // on (Platform::BeginToneRun), and its end, played through or not.
    virtual void BeginToneRun(const ToneRun& /*run*/, Milliseconds /*at*/) {}
    virtual void EndToneRun(Milliseconds /*now*/) {}
    // A wait begins, until the deadline or, without one, until a key.
    virtual void Waiting(std::optional<Milliseconds> /*deadline*/, Milliseconds /*now*/) {}
    // Does the work due by now. Returns how long the caller may wait before
    // the next call, or nothing while there is nothing to do.
    virtual std::optional<Milliseconds> Feed(Milliseconds now) = 0;
    // The program ends; what sounds stops.
    virtual void Finish(Milliseconds now) = 0;
    // A frame has reached the terminal. Slow set-up (the sound device's
    // opening) waits for the first, so that it never delays it.
    virtual void ScreenShown() {}
    // Tones are expected: set-up may begin before the first of them.
    virtual void ExpectSound() {}
};

// The environment variable that sends the tones to the terminal, and its value.
inline constexpr const char* kTonesVariable = "KVIZOMAT_TONES";
inline constexpr std::string_view kTonesToTerminal = "osc";

// True when the terminal is told the tones (and the text mode) itself.
bool TerminalTakesAnnouncements();

// With KVIZOMAT_TONES=osc the tones are announced through the writer,
// which must keep them in order with the screen output; otherwise they go
// to the sound device.
std::unique_ptr<SoundBackend> OpenSoundBackend(std::function<void(std::string_view)> writeToTerminal);

}  // namespace kvizomat
