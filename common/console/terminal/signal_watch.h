// The signals a program on the terminal has to answer, and the terminal
// left usable whichever of them ends it.
//
// During the program's waits, the signals that end it (SIGINT, SIGTERM,
// SIGHUP), a resize (SIGWINCH) and a stop or continue from job control
// (SIGTSTP, SIGCONT) are taken as events from a descriptor: no handler runs
// in the middle of drawing, and an end unwinds the ordinary way, leaving the
// last screen in place. Outside the waits (a slow disk, a blocked open) the
// ending signals reach a handler that restores the terminal and ends the
// program at once with 128 + the signal's number. SIGQUIT, SIGUSR1, SIGUSR2,
// SIGXCPU and the crash signals restore the terminal too and then end the
// program as the signal would have. SIGXFSZ is ignored: a write beyond the
// file-size limit fails like one on a full disk and is taken back.
#pragma once

#include <csignal>
#include <optional>
#include <string_view>

namespace kvizomat {

class SignalWatch {
public:
    // Saves the terminal's mode as it is now (before the program changes it),
    // installs the handlers and opens the descriptor.
    SignalWatch();
    // Puts the handlers back, drops what is pending and gives the signals back.
    ~SignalWatch();
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

    // What a handler writes to the terminal to leave the program's screen
    // modes (alternate screen, keypad, cursor, colours): a handler can only
    // write bytes made ready beforehand. Empty once the screen is left.
    void SetLeaveSequence(std::string_view bytes);

    // For the length of one wait, the ending signals go to the descriptor too.
    class Waiting {
    public:
        Waiting();
        ~Waiting();
        Waiting(const Waiting&) = delete;
        Waiting& operator=(const Waiting&) = delete;

    private:
        sigset_t previousMask_{};
    };

    // The program's end is under way: ending signals wait from now on and
    // are dropped with the watch.
    void HoldForTheEnd();

    // Readable when a signal is pending; for poll.
    int Descriptor() const { return descriptor_; }
    // The next pending signal, without blocking.
    std::optional<int> Take();

    // Stops the process as the SIGTSTP just taken would have (the shell sees
    // a job stopped by it); returns once the process is continued.
    static void StopAsAsked();

private:
    sigset_t previousMask_{};
    int descriptor_ = -1;
};

}  // namespace kvizomat
