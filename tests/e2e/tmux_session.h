// The end-to-end harness: one built program in a tmux server and session
// of its own, driven like a player at a real terminal. It waits for what
// the program shows before typing (never for a fixed time), captures the
// pane as text or with colours, records the exit status and always kills
// its server.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/styled_capture.h"

namespace kvizomat::e2e {

using namespace std::chrono_literals;

struct Launch {
    std::vector<std::string> command;        // the program and its arguments
    std::filesystem::path workingDirectory;  // empty: the current one
    std::vector<std::string> environment;    // "NAME=value", besides LANG=C.UTF-8
    // The terminal type tmux announces (its default-terminal); empty: its own.
    std::string terminal;
    int columns = 80;
    int rows = 25;
    // Above 1: the clock runs this many times faster (faketime), for
    // programs with long pauses.
    int speedUp = 1;
    // Shell commands run in the pane after the program ended, e.g. to see
    // the terminal's modes; they find the program's status in $status, and
    // the recorded status stays the program's.
    std::string afterExit;
};

struct ExitStatus {
    int code = 0;    // the exit status, or 128 + the signal that killed it
    int signal = 0;  // the signal that killed it, 0 for an exit
    // From the program's start to its end on the real clock, whatever
    // clock the program was given.
    std::chrono::milliseconds ran{0};
};

// A fresh empty folder under the system's temporary folder, removed again
// with the object.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class TmuxSession {
public:
    explicit TmuxSession(const Launch& launch);
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // Polls until the condition holds, e.g. on a capture.
    bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 10s);
    // Polls the pane until its visible text contains the text.
    bool WaitForText(std::string_view text, std::chrono::milliseconds timeout = 10s);
    // Polls until the visible text no longer contains it.
    bool WaitForTextGone(std::string_view text, std::chrono::milliseconds timeout = 10s);

    // tmux key names: "F1", "Up", "Escape", "Enter", "C-q", "BSpace", ...
    void SendKeys(std::initializer_list<std::string_view> keys);
    // UTF-8 text typed as it is.
    void SendText(std::string_view utf8);
    // Bytes as the terminal would send them, valid UTF-8 or not.
    void SendBytes(std::string_view bytes);
    void Resize(int columns, int rows);
    // To the program itself (not a shell around it).
    void Signal(int signal);

    // The visible pane, rows joined by '\n', trailing blanks removed.
    std::string Capture();
    StyledCapture CaptureStyled();
    // After the end: all the pane holds, its history included, without
    // tmux's notice of the ended program; with colours.
    StyledCapture CaptureAllStyled();
    std::string CaptureAll();
    // The same with the rows the terminal wrapped joined again: a line
    // longer than the window, as the program wrote it.
    std::string CaptureAllJoined();

    // Waits for the program and the afterExit commands to end.
    std::optional<ExitStatus> WaitForExit(std::chrono::milliseconds timeout = 10s);

    // A tmux format of the pane, e.g. "#{alternate_on}".
    std::string Format(std::string_view format);
    // The program's process while it runs, else 0.
    int ProgramPid();

private:
    std::string Tmux(std::vector<std::string> arguments);

    TemporaryFolder control_;  // the status file
    std::string server_;
    bool fakeTime_ = false;
};

// Runs a command without a terminal and returns its standard output; the
// status, when asked for, is its exit status (-1 when a signal ended it).
std::string RunCommand(const std::vector<std::string>& arguments, int* status = nullptr);

}  // namespace kvizomat::e2e
