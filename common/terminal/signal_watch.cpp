// Signals as a descriptor (signalfd).
#include "common/terminal/signal_watch.h"

#include <ctime>

#include <sys/signalfd.h>
#include <unistd.h>

namespace kvizomat {
namespace {

sigset_t WatchedSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGWINCH}) {
        sigaddset(&signals, signal);
    }
    return signals;
}

}  // namespace

SignalWatch::SignalWatch() {
    const sigset_t signals = WatchedSignals();
    sigprocmask(SIG_BLOCK, &signals, &previousMask_);
    descriptor_ = signalfd(-1, &signals, SFD_NONBLOCK | SFD_CLOEXEC);
}

SignalWatch::~SignalWatch() {
    // A signal that came after the end must not kill the program on its
    // way out: the end is already under way.
    const sigset_t signals = WatchedSignals();
    const timespec now{};
    while (sigtimedwait(&signals, nullptr, &now) > 0) {
    }
    if (descriptor_ >= 0) {
        close(descriptor_);
    }
    sigprocmask(SIG_SETMASK, &previousMask_, nullptr);
}

std::optional<int> SignalWatch::Take() {
    signalfd_siginfo info{};
    if (descriptor_ < 0 || read(descriptor_, &info, sizeof info) != static_cast<ssize_t>(sizeof info)) {
        return std::nullopt;
    }
    return static_cast<int>(info.ssi_signo);
}

}  // namespace kvizomat
