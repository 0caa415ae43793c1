// The commands a player types (kvizomat, kvizomat-setup, kvizomat-otazky):
// each picks the game folder, checks that its program can work there,
// enters it and runs the program's own main in the same process, so that
// the program's behaviour (every file in the current folder, its messages
// and statuses) stays as it is and nothing is loaded twice. Only --help and
// --version as the first argument are the command's own; every other
// argument reaches the program unchanged.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "launcher/game_folder.h"

namespace kvizomat::launcher {

struct Command {
    std::string_view name;         // what the player types: "kvizomat-setup"
    std::string_view programName;  // the program's own name: "setup"
    FolderUse use = FolderUse::Game;
    // The program's main, linked in: nothing the caller controls chooses
    // what runs.
    int (*program)(int argc, char** argv) = nullptr;
    std::string_view version;
};

// The folder of this process's executable, symbolic links resolved, so that
// a link to a command from another folder still finds what was installed
// beside it: the shipped question sets.
std::filesystem::path OwnFolder();

// What the command does with its arguments before anything else.
enum class CommandAction { Help, Version, Run };
CommandAction ActionFor(std::span<const std::string> arguments);

// The text --help prints, ending with a line end.
std::string HelpText(const Command& command);

// Finds and checks the folder, enters it and runs the program with the
// command's name as its first argument; returns the program's status, or
// on failure the status after one line on standard error.
int RunCommand(const Command& command, int argc, char** argv);

}  // namespace kvizomat::launcher
