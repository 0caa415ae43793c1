// kvizomat-sady: question sets to and from spreadsheets, and what a question
// file holds. Every command works on the question files of the current
// folder and of the search path, found as the game finds them; main enters
// the game folder first.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "sady/question_set.h"

namespace kvizomat::sady {

// Exit statuses besides 0 and a failed file's error number.
inline constexpr int kStatusProblems = 1;       // faults in the CSV or the question file, listed
inline constexpr int kStatusUsage = 64;         // arguments that make no command
inline constexpr int kStatusNoFreeNumber = 73;  // files 00 to 98 all exist

enum class Action { Help, Version, Export, Import, Check, List, Sets, Add };

struct Request {
    Action action = Action::Help;
    std::optional<int> number;
    std::filesystem::path file;  // empty or "-": standard input or output
    bool replace = false;
    CsvForm form = CsvForm::Spreadsheet;  // of an export
    std::string setName;                  // add: the shipped set
    // Where the shipped sets are (main fixes it relative to the executable).
    std::filesystem::path setsFolder;
};

// The request, or the line that says what is wrong with the arguments.
struct ParsedArguments {
    std::optional<Request> request;
    std::string problem;
};
ParsedArguments ParseArguments(std::span<const std::string> arguments);

// The usage lines, and the whole text of --help.
std::string UsageText();
std::string HelpText();

struct Streams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

// The line of a standard output that could not take what was written, with
// its status EIO: named as such, not as a file "-".
std::string StandardOutputFailure();

// Runs the request in the current folder and gives the exit status. A
// relative file name is taken from the current folder too.
int RunRequest(const Request& request, std::string_view searchPath, Streams streams, std::string_view version);

}  // namespace kvizomat::sady
