// Signals as a descriptor (signalfd) during waits, and handlers that
// restore the terminal with async-signal-safe calls only.
#include "common/console/terminal/signal_watch.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>

#include <pthread.h>
#include <sys/signalfd.h>
#include <termios.h>
#include <unistd.h>

#include "common/console/signals.h"

namespace kvizomat {
namespace {

// What a handler needs to give the terminal back. A handler can reach
// nothing but static storage, so this is the one mutable global of the
// programs: the terminal's mode from before the program changed it, the
// bytes that leave the screen modes, and the actions the handlers replaced
// (a sanitizer's, which must still see a crash). It is written only while
// every handled signal is blocked, and before any handler is installed.
struct RestoreData {
    termios mode{};
    bool haveMode = false;
    std::array<char, 512> leave{};
    std::size_t leaveLength = 0;
    std::array<struct sigaction, kFatalSignals.size()> previousFatal{};
    std::array<struct sigaction, kEndingSignals.size()> previousEnding{};
    std::array<bool, kFatalSignals.size()> fatalInstalled{};
    std::array<bool, kEndingSignals.size()> endingInstalled{};
    struct sigaction previousFileSize {};
};
RestoreData gRestore;

sigset_t EndingSet() { return SignalSet({kEndingSignals}); }
sigset_t AllHandled() { return SignalSet({kEndingSignals, kFatalSignals}); }
// Always taken from the descriptor during a wait.
sigset_t Watched() { return SignalSet({kEndingSignals, kEventSignals}); }

// write and tcsetattr only: both are async-signal-safe.
void RestoreTerminal() {
    const char* next = gRestore.leave.data();
    std::size_t left = gRestore.leaveLength;
    while (left > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, next, left);
        if (written <= 0) {
            if (written < 0 && errno == EINTR) {
                continue;
            }
            break;
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    if (gRestore.haveMode) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &gRestore.mode);
    }
}

extern "C" void EndOnSignal(int signal) {
    RestoreTerminal();
    ::_exit(128 + signal);
}

extern "C" void EndAsTheSignalWould(int signal, siginfo_t* info, void* /*context*/) {
    const int savedErrno = errno;
    RestoreTerminal();
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
        if (kFatalSignals[i] == signal) {
            ::sigaction(signal, &gRestore.previousFatal[i], nullptr);
        }
    }
    // A signal that was sent comes again, and the previous action (the
    // default, or a sanitizer's report) takes it when this returns; a real
    // fault happens again by itself when the instruction is retried.
    if (info == nullptr || info->si_code <= 0) {
        ::raise(signal);
    }
    errno = savedErrno;
}

// Signals ignored when the program started (nohup) stay ignored.
bool Ignored(const struct sigaction& action) {
    return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_IGN;
}

}  // namespace

SignalWatch::SignalWatch() {
    const sigset_t all = AllHandled();
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &all, &before);
    gRestore.haveMode = ::tcgetattr(STDIN_FILENO, &gRestore.mode) == 0;
    gRestore.leaveLength = 0;
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        struct sigaction action {};
        action.sa_handler = EndOnSignal;
        sigfillset(&action.sa_mask);
        ::sigaction(kEndingSignals[i], nullptr, &gRestore.previousEnding[i]);
        gRestore.endingInstalled[i] = !Ignored(gRestore.previousEnding[i]);
        if (gRestore.endingInstalled[i]) {
            ::sigaction(kEndingSignals[i], &action, nullptr);
        }
    }
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
        struct sigaction action {};
        action.sa_sigaction = EndAsTheSignalWould;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigfillset(&action.sa_mask);
        ::sigaction(kFatalSignals[i], nullptr, &gRestore.previousFatal[i]);
        gRestore.fatalInstalled[i] = !Ignored(gRestore.previousFatal[i]);
        if (gRestore.fatalInstalled[i]) {
            ::sigaction(kFatalSignals[i], &action, nullptr);
        }
    }
    // A write beyond the file-size limit then fails with EFBIG, and the
    // file layer takes it back as it does a write on a full disk, instead
    // of the signal killing the program halfway through a record.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, &gRestore.previousFileSize);
    previousMask_ = before;
    // Resizes, stops and continues are only ever events.
    sigset_t running = before;
    for (const int signal : kEventSignals) {
        sigaddset(&running, signal);
    }
    // An ending signal that was ignored at the start (nohup, a job started
    // in the background) has no handler, so outside the waits it stays
    // blocked: it then waits in the descriptor and ends the program at the
    // next wait, as one that comes during a wait does, instead of being
    // lost or not by the moment it comes. When the session that owns a
    // pseudo-terminal goes, the hang-up signal is the only news of it: the
    // kernel leaves the terminal itself open.
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        if (gRestore.endingInstalled[i]) {
            sigdelset(&running, kEndingSignals[i]);
        } else {
            sigaddset(&running, kEndingSignals[i]);
        }
    }
    const sigset_t watched = Watched();
    descriptor_ = signalfd(-1, &watched, SFD_NONBLOCK | SFD_CLOEXEC);
    pthread_sigmask(SIG_SETMASK, &running, nullptr);
}

SignalWatch::~SignalWatch() {
    HoldForTheEnd();
    const sigset_t all = AllHandled();
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        if (gRestore.endingInstalled[i]) {
            ::sigaction(kEndingSignals[i], &gRestore.previousEnding[i], nullptr);
        }
    }
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
        if (gRestore.fatalInstalled[i]) {
            ::sigaction(kFatalSignals[i], &gRestore.previousFatal[i], nullptr);
        }
    }
    ::sigaction(SIGXFSZ, &gRestore.previousFileSize, nullptr);
    gRestore.haveMode = false;
    gRestore.leaveLength = 0;
    // A signal that came after the end must not kill the program on its
    // way out: the end is already under way.
    const sigset_t dropped = Watched();
    const timespec now{};
    while (sigtimedwait(&dropped, nullptr, &now) > 0) {
    }
    if (descriptor_ >= 0) {
        close(descriptor_);
    }
    pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

void SignalWatch::SetLeaveSequence(std::string_view bytes) {
    const sigset_t all = AllHandled();
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &all, &before);
    const std::size_t length = std::min(bytes.size(), gRestore.leave.size());
    if (length > 0) {
        std::memcpy(gRestore.leave.data(), bytes.data(), length);
    }
    gRestore.leaveLength = length;
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

SignalWatch::Waiting::Waiting() {
    const sigset_t ending = EndingSet();
    pthread_sigmask(SIG_BLOCK, &ending, &previousMask_);
}

SignalWatch::Waiting::~Waiting() { pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr); }

void SignalWatch::HoldForTheEnd() {
    const sigset_t ending = EndingSet();
    pthread_sigmask(SIG_BLOCK, &ending, nullptr);
}

std::optional<int> SignalWatch::Take() {
    signalfd_siginfo info{};
    if (descriptor_ < 0 || read(descriptor_, &info, sizeof info) != static_cast<ssize_t>(sizeof info)) {
        return std::nullopt;
    }
    return static_cast<int>(info.ssi_signo);
}

void SignalWatch::StopAsAsked() {
    // The terminal library may have put a handler of its own in place; the
    // stop itself is the default action, sent again and let through.
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    struct sigaction previous {};
    ::sigaction(SIGTSTP, &stop, &previous);
    ::raise(SIGTSTP);
    sigset_t tstp;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    pthread_sigmask(SIG_UNBLOCK, &tstp, nullptr);
    // Stopped here; a SIGCONT goes on.
    pthread_sigmask(SIG_BLOCK, &tstp, nullptr);
    ::sigaction(SIGTSTP, &previous, nullptr);
}

}  // namespace kvizomat
