// A program on a pseudo-terminal of our own, with every byte it writes kept
// as it came: for checks and measurements of the raw output stream, which a
// terminal emulator such as tmux would only show interpreted.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvizomat::pty {

using namespace std::chrono_literals;

struct PtyLaunch {
    std::vector<std::string> command;
    std::filesystem::path workingDirectory;  // empty: the current one
    // "NAME=value" on top of TERM=xterm-256color and LANG=C.UTF-8.
    std::vector<std::string> environment;
    int columns = 80;
    int rows = 25;
};

struct PtyExit {
    int code = 0;    // the exit status, or 128 + the signal
    int signal = 0;  // the signal that ended it, 0 for a normal exit
    rusage usage{};  // the program's own CPU time and peak memory
};

class PtySession {
public:
    explicit PtySession(const PtyLaunch& launch);
    // Kills a program that still runs.
    ~PtySession();
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    // Reads the output until the condition on all of it holds or the time is up.
    bool ReadUntil(const std::function<bool(std::string_view output)>& done, std::chrono::milliseconds timeout = 10s);
    bool ReadUntilContains(std::string_view text, std::chrono::milliseconds timeout = 10s);
    // Reads until nothing has come for the quiet time (or the timeout).
    void ReadUntilQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds timeout = 10s);

    // Bytes as the keyboard would send them.
    void Send(std::string_view bytes);
    void Signal(int signal);
    // Closes our side of the terminal, as a terminal emulator that is shut
    // does; the program's side then reports a hang-up.
    void HangUp();

    // Everything the program has written so far.
    const std::string& Output() const { return output_; }
    // The size of each read that took a part of it, in order: the pieces a
    // server relaying the terminal would send on one by one.
    const std::vector<std::size_t>& ReadSizes() const { return readSizes_; }
    pid_t Pid() const { return pid_; }
    // When the program started, for timings from its start.
    std::chrono::steady_clock::time_point Started() const { return started_; }

    // Reads on until the program ends; nothing if it has not by then.
    std::optional<PtyExit> WaitForExit(std::chrono::milliseconds timeout = 10s);

private:
    // One read of what is there, waiting at most the time; false at the end.
    bool ReadSome(std::chrono::milliseconds wait);

    pid_t pid_ = -1;
    int master_ = -1;
    bool ended_ = false;
    std::string output_;
    std::vector<std::size_t> readSizes_;
    std::chrono::steady_clock::time_point started_;
};

}  // namespace kvizomat::pty
