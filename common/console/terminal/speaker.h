// The PC speaker on the default sound device: the program's tone changes
// become a square wave, fed to the device during the program's own waits,
// so no timer is involved. When the program expects tones, the device is
// opened on a thread of its own once the first screen is out (or at the
// first tone, if that comes first), and that thread ends with the
// opening; otherwise only the first tone opens it, so that a program
// with its sound off loads nothing of the sound library. Without a device, or
// without libasound, it is silent, prints nothing and changes no timing.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "common/console/terminal/sound_backend.h"

namespace kvizomat {

class Speaker final : public SoundBackend {
public:
    using Milliseconds = std::chrono::milliseconds;

    Speaker();
    ~Speaker() override;
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;

    // From the given point of the paced timeline on, sound the frequency.
    void SetTone(std::optional<int> frequencyHz, Milliseconds at, Milliseconds now) override;
    // The short beep of code 7, from now.
    void Beep(Milliseconds now) override;

    // Gives the device the samples due by now. Returns how long the caller
    // may wait before the next feed, or nothing while the device is idle.
    std::optional<Milliseconds> Feed(Milliseconds now) override;

    // Plays what is due and lets the device finish; the tone ends here.
    void Finish(Milliseconds now) override;

    // The first screen is out: the opening starts if tones are expected.
    void ScreenShown() override;
    void ExpectSound() override;

    struct Device;

private:
    void StartOpening();
    // The device once it is open, starting the opening and waiting for it
    // if need be; or nothing when there is none.
    Device* Ready();
    // The device if the opening was started, waiting for its end.
    Device* Opened();
    // The device, but nothing while the opening is not over.
    Device* ReadyWithoutWaiting();

    std::unique_ptr<Device> device_;
    std::atomic<bool> opened_{false};
    // The program's own thread only.
    bool openingStarted_ = false;
    bool expected_ = false;
    bool screenShown_ = false;
    std::thread opening_;
};

}  // namespace kvizomat
