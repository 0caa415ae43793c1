// The game-folder rule and the checks a command makes before it starts a
// program. Files are made with exclusive creates, so that a player's file
// is never replaced, not even by two commands starting at the same moment.
#include "launcher/game_folder.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "common/console/messages.h"
#include "common/console/program_end.h"
#include "common/data/settings.h"

namespace kvizomat::launcher {
namespace {

constexpr std::string_view kHallOfFameFileName = "kvizomat.lhm";

std::string ErrorLine(const std::filesystem::path& path, int errorNumber) {
    return FileError(path, errorNumber).Message();
}

FolderResult Failure(const std::filesystem::path& path, int errorNumber, std::string_view hint = {}) {
    std::string line = ErrorLine(path, errorNumber);
    if (!hint.empty()) {
        line += "; ";
        line += hint;
    }
    return {std::nullopt, line, errorNumber};
}

std::string EnvironmentText(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

// The error number of a path that is not a folder this process can enter,
// or 0.
int FolderError(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return errno;
    }
    if (!S_ISDIR(status.st_mode)) {
        return ENOTDIR;
    }
    return ::access(path.c_str(), X_OK) == 0 ? 0 : errno;
}

struct FolderFailure {
    int error = 0;
    std::filesystem::path where;  // what the player must put right
};

// mkdir -p with private folders, as the XDG base directory rules ask for the
// folders a program makes there. A failure names the file in the way, or
// the folder that refused the new one, not the folder that is not there.
FolderFailure MakeFolders(const std::filesystem::path& path) {
    std::vector<std::filesystem::path> missing;
    for (std::filesystem::path step = path; !step.empty() && step != step.root_path(); step = step.parent_path()) {
        struct stat status {};
        if (::stat(step.c_str(), &status) == 0) {
            if (!S_ISDIR(status.st_mode)) {
                return {ENOTDIR, step};
            }
            break;
        }
        if (errno == ENOTDIR) {
            continue;  // a file further up is in the way
        }
        if (errno != ENOENT) {
            return {errno, step};
        }
        missing.push_back(step);
    }
    for (auto step = missing.rbegin(); step != missing.rend(); ++step) {
        if (::mkdir(step->c_str(), 0700) != 0 && errno != EEXIST) {
            return {errno, step->parent_path()};
        }
    }
    return {};
}

// Creates an empty file where there is none; 0 when one is there afterwards.
int CreateEmptyFile(const std::filesystem::path& path) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        return errno == EEXIST ? 0 : errno;
    }
    return ::close(descriptor) == 0 ? 0 : errno;
}

// 0 when the file opens the given way and is a regular file; opening for
// appending writes nothing. Never waits in open: a FIFO in the folder would
// hold the command there for good, so it is refused with EINVAL, as the
// programs refuse it.
int OpenError(const std::filesystem::path& path, int flags) {
    const int descriptor = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        const int error = errno;
        // A FIFO without a reader refuses a writer with ENXIO.
        struct stat status {};
        if (error == ENXIO && ::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
            return EINVAL;
        }
        return error;
    }
    struct stat status {};
    int error = 0;
    if (::fstat(descriptor, &status) != 0) {
        error = errno;
    } else if (S_ISDIR(status.st_mode)) {
        error = EISDIR;
    } else if (!S_ISREG(status.st_mode)) {
        error = EINVAL;
    }
    ::close(descriptor);
    return error;
}

// The path as the shell reads it back: in single quotes, or where it holds
// a control character, in the $'...' form with that character escaped, so
// that the hint stays one line and can still be pasted.
std::string Quoted(const std::filesystem::path& path) {
    const std::string shown = ShownPath(path);
    const bool escaped = shown != path.native();
    std::string quoted = escaped ? "$'" : "'";
    for (const char character : escaped ? shown : path.native()) {
        if (character == '\'') {
            quoted += escaped ? "\\'" : "'\\''";
        } else {
            quoted += character;
        }
    }
    return quoted + "'";
}

}  // namespace

FolderEnvironment ProcessFolderEnvironment() {
    FolderEnvironment environment;
    environment.kvizomatDir = EnvironmentText("KVIZOMAT_DIR");
    environment.xdgDataHome = EnvironmentText("XDG_DATA_HOME");
    environment.home = EnvironmentText("HOME");
    if (environment.home.empty()) {
        std::vector<char> buffer(16384);
        passwd entry{};
        passwd* found = nullptr;
        if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
            found->pw_dir != nullptr) {
            environment.home = found->pw_dir;
        }
    }
    std::error_code ignored;
    environment.currentFolder = std::filesystem::current_path(ignored);
    return environment;
}

std::optional<std::filesystem::path> PlayerFolderPath(const FolderEnvironment& environment) {
    // A relative XDG_DATA_HOME is invalid by the base directory rules and
    // is ignored, as is a relative home.
    const std::filesystem::path dataHome(environment.xdgDataHome);
    if (dataHome.is_absolute()) {
        return (dataHome / "kvizomat").lexically_normal();
    }
    const std::filesystem::path home(environment.home);
    if (home.is_absolute()) {
        return (home / ".local" / "share" / "kvizomat").lexically_normal();
    }
    return std::nullopt;
}

// What the player can do when their own folder cannot be made or filled.
std::string PlayerFolderHint() {
    return _(
        "the player's folder could not be made: make that path a folder you can write in, or set KVIZOMAT_DIR "
        "to one");
}

FolderResult PrepareFolder(const std::filesystem::path& folder, FolderOrigin origin) {
    if (const FolderFailure failure = MakeFolders(folder); failure.error != 0) {
        return Failure(failure.where, failure.error,
                       failure.where == folder
                           ? PlayerFolderHint()
                           // TRANSLATORS: {1} is the player's folder; the line starts with the path in its way.
                           : Fill(_("the player's folder {1} could not be made: make that path a folder you can "
                                    "write in, or set KVIZOMAT_DIR to one"),
                                  {ShownPath(folder)}));
    }
    if (const int error = FolderError(folder); error != 0) {
        return Failure(folder, error, PlayerFolderHint());
    }
    try {
        CreateDefaultSettingsFile(folder / kSettingsFileName);
    } catch (const FileError& error) {
        return {std::nullopt, error.Message() + "; " + PlayerFolderHint(), error.errorNumber()};
    }
    const std::filesystem::path hallOfFame = folder / kHallOfFameFileName;
    if (const int error = CreateEmptyFile(hallOfFame); error != 0) {
        return Failure(hallOfFame, error, PlayerFolderHint());
    }
    return {GameFolder{folder, origin}, {}, 0};
}

FolderResult NamedGameFolder(const std::filesystem::path& currentFolder, const std::string& named,
                             std::string_view namedBy) {
    // A folder named on purpose is taken as it is: its files are the
    // player's, and what is missing there is reported, not made up.
    const std::filesystem::path folder = (currentFolder / named).lexically_normal();
    if (!folder.is_absolute()) {
        // TRANSLATORS: {1} is a path, {2} what named it (KVIZOMAT_DIR, --folder).
        return {
            std::nullopt,
            Fill(_("{1}: the current folder is unknown; give {2} as an absolute path"), {ShownPath(folder), namedBy}),
            ENOENT};
    }
    if (const int error = FolderError(folder); error != 0) {
        // TRANSLATORS: {1} is KVIZOMAT_DIR or --folder.
        return Failure(folder, error, Fill(_("{1} must name a folder"), {namedBy}));
    }
    return {GameFolder{folder, FolderOrigin::Variable}, {}, 0};
}

FolderResult FindGameFolder(const FolderEnvironment& environment) {
    if (!environment.kvizomatDir.empty()) {
        return NamedGameFolder(environment.currentFolder, environment.kvizomatDir, "KVIZOMAT_DIR");
    }
    if (!environment.currentFolder.empty()) {
        const std::filesystem::path settings = environment.currentFolder / kSettingsFileName;
        struct stat status {};
        if (::stat(settings.c_str(), &status) == 0) {
            return {GameFolder{environment.currentFolder, FolderOrigin::CurrentFolder}, {}, 0};
        }
    }
    const std::optional<std::filesystem::path> player = PlayerFolderPath(environment);
    if (!player) {
        return {std::nullopt,
                _("no game folder: neither XDG_DATA_HOME nor HOME names an absolute folder; set KVIZOMAT_DIR"), ENOENT};
    }
    return PrepareFolder(*player, FolderOrigin::PlayerFolder);
}

namespace {

// Who reads a check's line: a command's player, who runs kvizomat-setup
// where the rule finds this folder again, or the web server's operator,
// whose --folder the rule does not know.
enum class Reader { Player, ServerOperator };

std::optional<FolderProblem> Check(FolderUse use, const std::filesystem::path& folder, Reader reader,
                                   bool setupOffered) {
    if (const int error = FolderError(folder); error != 0) {
        return FolderProblem{ErrorLine(folder, error), error, FolderFault::Folder};
    }
    if (use != FolderUse::Game) {
        // setup replaces kvizomat.cfg through a scratch file and otazky adds
        // question files: both need to write in the folder itself.
        if (::access(folder.c_str(), W_OK) != 0) {
            const int error = errno;
            return FolderProblem{ErrorLine(folder, error) + _("; the folder must be writable"), error,
                                 FolderFault::FolderNotWritable};
        }
        return std::nullopt;
    }
    const std::filesystem::path settings = folder / kSettingsFileName;
    // Setup offered beside the game writes the missing file with its reset.
    if (const int error = OpenError(settings, O_RDONLY); error != 0 && !(error == ENOENT && setupOffered)) {
        std::string line = ErrorLine(settings, error);
        if (reader == Reader::ServerOperator && (error == ENOENT || error == EINVAL)) {
            // TRANSLATORS: {1} is the command, e.g. KVIZOMAT_DIR='/srv/quiz' kvizomat-setup.
            line += Fill(error == ENOENT ? _("; run {1} and choose \"Reset do normalu\" to write the default "
                                             "settings, or offer setup in the page with --allow setup")
                                         : _("; it is not a regular file: remove it and run {1} to write the "
                                             "default settings"),
                         {"KVIZOMAT_DIR=" + Quoted(folder) + " kvizomat-setup"});
        } else if (error == ENOENT) {
            line += _("; run kvizomat-setup and choose \"Reset do normalu\" to write the default settings");
        } else if (error == EINVAL) {
            line += _("; it is not a regular file: remove it and run kvizomat-setup to write the default settings");
        }
        return FolderProblem{line, error,
                             error == ENOENT ? FolderFault::SettingsMissing : FolderFault::SettingsUnusable};
    }
    const std::filesystem::path hallOfFame = folder / kHallOfFameFileName;
    if (const int error = OpenError(hallOfFame, O_WRONLY | O_APPEND); error != 0) {
        std::string line = ErrorLine(hallOfFame, error);
        // The game records its winners there: the line says what to change
        // before anyone plays.
        line += error == ENOENT   ? Fill(_("; the hall of fame is missing, so no winner could be recorded: "
                                             "create it empty with touch {1}"),
                                         {Quoted(hallOfFame)})
                : error == EINVAL ? Fill(_("; it is not a regular file: remove it and create it empty with touch {1}"),
                                         {Quoted(hallOfFame)})
                                  : Fill(_("; the hall of fame must be writable, or no winner could be recorded: "
                                           "make it writable with chmod u+w {1}"),
                                         {Quoted(hallOfFame)});
        return FolderProblem{line, error,
                             error == ENOENT ? FolderFault::HallOfFameMissing : FolderFault::HallOfFameUnusable};
    }
    return std::nullopt;
}

}  // namespace

std::optional<FolderProblem> CheckFolderFor(FolderUse use, const std::filesystem::path& folder) {
    return Check(use, folder, Reader::Player, false);
}

std::optional<FolderProblem> CheckServedFolder(std::span<const FolderUse> uses, const std::filesystem::path& folder) {
    const bool setupOffered = std::find(uses.begin(), uses.end(), FolderUse::Settings) != uses.end();
    for (const FolderUse use : uses) {
        if (std::optional<FolderProblem> problem = Check(use, folder, Reader::ServerOperator, setupOffered)) {
            return problem;
        }
    }
    return std::nullopt;
}

FolderResult EnterGameFolder(std::optional<FolderUse> use) {
    FolderResult found = FindGameFolder(ProcessFolderEnvironment());
    if (!found.folder) {
        return found;
    }
    const std::filesystem::path& folder = found.folder->path;
    if (use) {
        if (std::optional<FolderProblem> problem = CheckFolderFor(*use, folder)) {
            return {std::nullopt, std::move(problem->line), problem->status};
        }
    }
    if (::chdir(folder.c_str()) != 0) {
        return Failure(folder, errno);
    }
    return found;
}

}  // namespace kvizomat::launcher
