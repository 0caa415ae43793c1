// The signals the programs answer, by what each does to a program: the one
// list of them, for the terminal's signal watch and for the file layer that
// holds the ending ones back around a write it may have to take back.
#pragma once

#include <array>
#include <csignal>
#include <initializer_list>
#include <span>

namespace kvizomat {

// End the program with 128 + the signal, the terminal restored.
inline constexpr std::array kEndingSignals = {SIGINT, SIGTERM, SIGHUP};
// Only ever events of a wait: a resize, a stop and a continue.
inline constexpr std::array kEventSignals = {SIGWINCH, SIGTSTP, SIGCONT};
// Restore the terminal, then end the program as the signal would have.
inline constexpr std::array kFatalSignals = {SIGQUIT, SIGUSR1, SIGUSR2, SIGSEGV, SIGBUS,
                                             SIGFPE,  SIGILL,  SIGABRT, SIGXCPU};

// The signals of the lists together, as a set for the signal masks.
inline sigset_t SignalSet(std::initializer_list<std::span<const int>> lists) {
    sigset_t set;
    sigemptyset(&set);
    for (const std::span<const int> list : lists) {
        for (const int signal : list) {
            sigaddset(&set, signal);
        }
    }
    return set;
}

}  // namespace kvizomat
