// The game folder: where the installed commands run the programs, which keep
// every file in their current folder. The rule, in order: KVIZOMAT_DIR when
// set; else the current folder when it holds kvizomat.cfg (a club's shared
// folder, a folder from the DOS days); else the player's own folder under
// $XDG_DATA_HOME (default ~/.local/share), made on first use with the
// default settings and an empty hall of fame. A file that is there is never
// overwritten. The environment comes in as a value, so that the rule is the
// same for every command and tool that needs it.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kvizomat::launcher {

// What the rule looks at; an empty text stands for an unset variable.
struct FolderEnvironment {
    std::string kvizomatDir;  // KVIZOMAT_DIR
    std::string xdgDataHome;  // XDG_DATA_HOME
    std::string home;         // HOME, or the password database's home
    std::filesystem::path currentFolder;
};

// This process's environment and current folder.
FolderEnvironment ProcessFolderEnvironment();

// What a program needs of the folder before it starts, so that a missing or
// read-only file is reported before a screen is drawn, not at the end of a
// game. The game reads kvizomat.cfg and appends to kvizomat.lhm; setup and
// otazky write files into the folder.
enum class FolderUse { Game, Settings, Editor };

enum class FolderOrigin { Variable, CurrentFolder, PlayerFolder };

struct GameFolder {
    std::filesystem::path path;  // absolute
    FolderOrigin origin = FolderOrigin::PlayerFolder;
};

// A folder, or the one line that says why there is none; the line names the
// path, and status is the error number (never 0).
struct FolderResult {
    std::optional<GameFolder> folder;
    std::string errorLine;
    int status = 0;
};

// Applies the rule, makes the player's folder and its two files where they
// are missing, and checks that the chosen path is a folder that can be
// entered. Touches nothing else.
FolderResult FindGameFolder(const FolderEnvironment& environment);

// A folder named on purpose (KVIZOMAT_DIR, a server's --folder), taken
// from the current folder when relative, as an absolute path; the error
// line names the path and, as the fix, what named it.
FolderResult NamedGameFolder(const std::filesystem::path& currentFolder, const std::string& named,
                             std::string_view namedBy);

// The one door into the game folder for everything that starts in it: the
// rule applied to this process's environment, then the check of what the
// use needs there (none: only that it is a folder), then the folder made
// the current one. On failure nothing was entered and the result holds the
// one line and the status.
FolderResult EnterGameFolder(std::optional<FolderUse> use);

// The player's folder the rule would use, or nothing without a usable
// $XDG_DATA_HOME or HOME.
std::optional<std::filesystem::path> PlayerFolderPath(const FolderEnvironment& environment);

// Creates the folder (and the folders above it) when missing, then the
// default kvizomat.cfg and an empty kvizomat.lhm in it where they are
// missing. Fills in the error of the result on failure.
FolderResult PrepareFolder(const std::filesystem::path& folder, FolderOrigin origin);

// What is wrong, for a caller that says it in its own words (a web page,
// whose player cannot type the line's fix).
enum class FolderFault {
    Folder,              // not a folder that can be entered
    FolderNotWritable,   // setup and otazky write in it
    SettingsMissing,     // kvizomat.cfg: what setup's "Reset do normalu" writes
    SettingsUnusable,    // kvizomat.cfg there but not readable, or not a file
    HallOfFameMissing,   // kvizomat.lhm
    HallOfFameUnusable,  // kvizomat.lhm there but not writable, or not a file
};

struct FolderProblem {
    std::string line;
    int status = 0;
    FolderFault fault = FolderFault::Folder;
};

std::optional<FolderProblem> CheckFolderFor(FolderUse use, const std::filesystem::path& folder);

// What the web server's folder must offer to the programs it serves: the
// first problem of any of them, its fix for the server's operator. Where
// setup is among them a missing kvizomat.cfg is none, as setup's "Reset do
// normalu" in the page writes it.
std::optional<FolderProblem> CheckServedFolder(std::span<const FolderUse> uses, const std::filesystem::path& folder);

}  // namespace kvizomat::launcher
