// A program's own main, which its main.cpp defines: the program's
// executable runs it as it is, and the command a player types for it
// (launcher/) runs it in the same process once it has entered the game
// folder, so that starting through the command loads nothing twice.
#pragma once

#include <string_view>

namespace kvizomat {

int ProgramMain(int argc, char** argv);

// The name that begins the program's lines on standard error: the one it
// was started by (a command passes the name the player typed), else its
// own.
constexpr std::string_view ProgramName(int argc, char** argv, std::string_view own) {
    if (argc < 1 || argv[0] == nullptr) {
        return own;
    }
    std::string_view name(argv[0]);
    if (const std::size_t slash = name.rfind('/'); slash != std::string_view::npos) {
        name.remove_prefix(slash + 1);
    }
    return name.empty() ? own : name;
}

}  // namespace kvizomat
