// The signals that end a program or resize its terminal, taken as events
// during the program's waits instead of by handlers: no handler runs in
// the middle of drawing, and no flag has to be global.
#pragma once

#include <csignal>
#include <optional>

namespace kvizomat {

class SignalWatch {
public:
    // Blocks SIGINT, SIGTERM, SIGHUP and SIGWINCH and opens their descriptor.
    SignalWatch();
    // Drops what is pending and gives the signals back.
    ~SignalWatch();
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

    // Readable when a signal is pending; for poll.
    int Descriptor() const { return descriptor_; }
    // The next pending signal, without blocking.
    std::optional<int> Take();

private:
    sigset_t previousMask_{};
    int descriptor_ = -1;
};

}  // namespace kvizomat
