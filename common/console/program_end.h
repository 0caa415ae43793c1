// How a program ends from deep inside: a planned end with its status, or a
// data file that failed. Both unwind to the program's main, which restores
// the terminal first and then reports; nothing calls exit() on the way.
#pragma once

#include <filesystem>
#include <string>

namespace kvizomat {

// A path as an error line shows it: control characters (a newline, ESC,
// the C1 controls) and the backslash written as C escapes, so that a
// path can neither forge a second line nor send the terminal a sequence.
std::string ShownPath(const std::filesystem::path& path);

// The error number that a line and an exit status show for the system's:
// Linux's numbers wherever the program runs, so that a missing file is
// error 2 in the browser too, whose C library numbers it 44.
int ShownErrorNumber(int systemErrorNumber);

struct ProgramEnd {
    int status = 0;
};

[[noreturn]] inline void EndProgram(int status) { throw ProgramEnd{status}; }

// A path joined to the current folder, as it stands; a relative path stays
// as it is when the current folder is unknown.
std::filesystem::path WholePath(const std::filesystem::path& path);

// A failed open, read, write or close of a data file. The exit status is the
// system's error number (2 when the file does not exist). A file refused
// before any call failed (a link in the way, a FIFO) carries the number
// that stands for the refusal and says why in its own words.
class FileError {
public:
    // The path is made whole at once: the programs open their files by
    // name in the game folder, which is seldom where the player typed the
    // command, so a bare "kvizomat.cfg" would send them looking elsewhere.
    FileError(const std::filesystem::path& path, int errorNumber, std::string reason = {})
        : path_(WholePath(path)), errorNumber_(errorNumber), reason_(std::move(reason)) {}
    const std::filesystem::path& path() const { return path_; }
    int errorNumber() const { return ShownErrorNumber(errorNumber_); }
    // The error line, e.g. "/home/fero/kvizomat/kvizomat.cfg: No such file or
    // directory (error 2)" or "/home/fero/kvizomat/kvizomat.pom: is a symbolic
    // link, not written through (error 40)".
    std::string Message() const;

private:
    std::filesystem::path path_;
    int errorNumber_ = 0;
    std::string reason_;
};

struct ProgramOutcome {
    int status = 0;
    std::string errorLine;  // empty for a planned end
};

// Runs the body and turns the two kinds of end into an outcome; a body that
// returns normally ends with status 0.
template <typename Body>
ProgramOutcome RunProgram(Body&& body) {
    try {
        body();
        return {};
    } catch (const ProgramEnd& end) {
        return {end.status, {}};
    } catch (const FileError& error) {
        return {error.errorNumber(), error.Message()};
    }
}

}  // namespace kvizomat
