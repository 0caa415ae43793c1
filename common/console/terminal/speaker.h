// The PC speaker on the default sound device: the program's tone changes
// become a square wave, fed to the device during the program's own waits,
// so no timer is involved. The device is opened on a thread of its own
// while the program starts, and that thread ends with the opening. Without
// a device it is silent, prints nothing and changes no timing.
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

    struct Device;

private:
    // The device once it is open, waiting for the opening if need be; or
    // nothing when there is none.
    Device* Ready();
    // The same, but nothing while the opening is still under way.
    Device* ReadyWithoutWaiting();

    std::unique_ptr<Device> device_;
    std::atomic<bool> opened_{false};
    std::thread opening_;  // last: it starts with the other members in place
};

}  // namespace kvizomat
