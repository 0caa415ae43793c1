// The game-folder rule over a scratch tree that stands for a player's home,
// a data home, a club's folder and a folder without settings; the
// environment is passed in, so every case is exact.
#include "launcher/game_folder.h"

#include <algorithm>
#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "common/data/settings.h"
#include "tests/support/scratch_folder.h"

namespace kvizomat::launcher {
namespace {

using kvizomat::testing::FileBytes;
using kvizomat::testing::PutFile;
namespace fs = std::filesystem;

class GameFolderTest : public ::testing::Test {
protected:
    GameFolderTest() {
        fs::create_directories(Root() / "home");
        fs::create_directories(Root() / "data");
        fs::create_directories(Root() / "empty");
        PutFile(Root() / "club" / "kvizomat.cfg", "the club's settings");
    }

    const fs::path& Root() const { return scratch_.path(); }

    FolderEnvironment Environment(const fs::path& current) const {
        FolderEnvironment environment;
        environment.home = (Root() / "home").string();
        environment.currentFolder = current;
        return environment;
    }

    fs::path PlayerFolder() const { return Root() / "home" / ".local" / "share" / "kvizomat"; }

private:
    kvizomat::testing::ScratchFolder scratch_;
};

TEST_F(GameFolderTest, TheRuleTakesTheVariableThenASettingsFolderThenThePlayersOwn) {
    struct Case {
        const char* what;
        std::string kvizomatDir;
        std::string xdgDataHome;
        std::string current;
        std::string expected;  // relative to the scratch root
        FolderOrigin origin;
    };
    const std::string root = Root().string();
    const Case cases[] = {
        {"variable over a settings folder", root + "/empty", "", "club", "empty", FolderOrigin::Variable},
        {"relative variable", "../empty", "", "club", "empty", FolderOrigin::Variable},
        {"current folder with settings", "", root + "/data", "club", "club", FolderOrigin::CurrentFolder},
        {"data home", "", root + "/data", "empty", "data/kvizomat", FolderOrigin::PlayerFolder},
        {"no data home", "", "", "empty", "home/.local/share/kvizomat", FolderOrigin::PlayerFolder},
        {"relative data home is ignored", "", "data", "empty", "home/.local/share/kvizomat",
         FolderOrigin::PlayerFolder},
    };
    for (const Case& c : cases) {
        FolderEnvironment environment = Environment(Root() / c.current);
        environment.kvizomatDir = c.kvizomatDir;
        environment.xdgDataHome = c.xdgDataHome;
        const FolderResult result = FindGameFolder(environment);
        ASSERT_TRUE(result.folder) << c.what << ": " << result.errorLine;
        EXPECT_EQ(result.folder->path, Root() / c.expected) << c.what;
        EXPECT_EQ(result.folder->origin, c.origin) << c.what;
        EXPECT_EQ(result.status, 0) << c.what;
    }
    // Only the player's own folder is ever filled in.
    EXPECT_EQ(FileBytes(Root() / "club" / "kvizomat.cfg"), "the club's settings");
    EXPECT_TRUE(fs::is_empty(Root() / "empty"));
}

TEST_F(GameFolderTest, ThePlayersFolderIsMadePrivateWithTheDefaultSettingsAndAnEmptyHallOfFame) {
    const FolderResult result = FindGameFolder(Environment(Root() / "empty"));
    ASSERT_TRUE(result.folder) << result.errorLine;
    EXPECT_EQ(result.folder->path, PlayerFolder());
    EXPECT_EQ(FileBytes(PlayerFolder() / "kvizomat.cfg"), DefaultSettingsText());
    EXPECT_TRUE(fs::exists(PlayerFolder() / "kvizomat.lhm"));
    EXPECT_EQ(fs::file_size(PlayerFolder() / "kvizomat.lhm"), 0u);
    for (const fs::path& made : {Root() / "home" / ".local", PlayerFolder()}) {
        struct stat status {};
        ASSERT_EQ(::stat(made.c_str(), &status), 0) << made;
        EXPECT_EQ(status.st_mode & 0777, 0700u) << made;
    }
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(PlayerFolder())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"kvizomat.cfg", "kvizomat.lhm"}));
}

TEST_F(GameFolderTest, APlayersFilesAreNeverOverwrittenAndOnlyWhatIsMissingIsMade) {
    const std::string settings = "STOP!\r\n\":3\r\n_:0";
    const std::string winners = std::string("J") + std::string(19, 'x') + "#";
    struct Case {
        const char* what;
        bool settingsThere;
        bool hallOfFameThere;
    };
    const Case cases[] = {
        {"both there", true, true},
        {"hall of fame missing", true, false},
        {"settings missing", false, true},
    };
    for (const Case& c : cases) {
        fs::remove_all(PlayerFolder());
        fs::create_directories(PlayerFolder());
        if (c.settingsThere) {
            PutFile(PlayerFolder() / "kvizomat.cfg", settings);
        }
        if (c.hallOfFameThere) {
            PutFile(PlayerFolder() / "kvizomat.lhm", winners);
        }
        const FolderResult result = FindGameFolder(Environment(Root() / "empty"));
        ASSERT_TRUE(result.folder) << c.what << ": " << result.errorLine;
        EXPECT_EQ(FileBytes(PlayerFolder() / "kvizomat.cfg"), c.settingsThere ? settings : DefaultSettingsText())
            << c.what;
        EXPECT_EQ(FileBytes(PlayerFolder() / "kvizomat.lhm"), c.hallOfFameThere ? winners : "") << c.what;
    }
}

TEST_F(GameFolderTest, AnUnusableFolderIsOneLineWithThePathTheErrorNumberAndAFix) {
    struct Case {
        const char* what;
        std::string kvizomatDir;   // relative to the scratch root
        std::string fileInTheWay;  // relative to the scratch root
        fs::path named;            // the path the line starts with: the one to put right
        int status;
        std::string fix;  // what the line tells the player to do
    };
    const std::string playersFix =
        "; the player's folder could not be made: make that path a folder you can write in, "
        "or set KVIZOMAT_DIR to one";
    const Case cases[] = {
        {"variable names nothing", "missing", "", Root() / "missing", ENOENT, "; KVIZOMAT_DIR must name a folder"},
        {"variable names a file", "club/kvizomat.cfg", "", Root() / "club" / "kvizomat.cfg", ENOTDIR,
         "; KVIZOMAT_DIR must name a folder"},
        {"a file in place of the player's folder", "", "home/.local/share/kvizomat", PlayerFolder(), ENOTDIR,
         playersFix},
        {"a file in place of a folder above it", "", "home/.local", Root() / "home" / ".local", ENOTDIR,
         "; the player's folder " + PlayerFolder().string() +
             " could not be made: make that path a folder you can write in, or set KVIZOMAT_DIR to one"},
    };
    for (const Case& c : cases) {
        fs::remove_all(Root() / "home" / ".local");
        if (!c.fileInTheWay.empty()) {
            PutFile(Root() / c.fileInTheWay, "in the way");
        }
        FolderEnvironment environment = Environment(Root() / "empty");
        environment.kvizomatDir = c.kvizomatDir.empty() ? "" : (Root() / c.kvizomatDir).string();
        const FolderResult result = FindGameFolder(environment);
        EXPECT_FALSE(result.folder) << c.what;
        EXPECT_EQ(result.status, c.status) << c.what;
        EXPECT_TRUE(result.errorLine.starts_with(c.named.string() + ": ")) << c.what << ": " << result.errorLine;
        EXPECT_TRUE(result.errorLine.ends_with(c.fix)) << c.what << ": " << result.errorLine;
        EXPECT_EQ(result.errorLine.find('\n'), std::string::npos) << c.what;
        if (!c.fileInTheWay.empty()) {
            EXPECT_EQ(FileBytes(Root() / c.fileInTheWay), "in the way") << c.what;
        }
    }
    EXPECT_FALSE(fs::exists(Root() / "missing"));
}

// A relative name is taken from the current folder once, and handed on as
// an absolute path: the folder that is entered is never resolved again
// from inside itself.
TEST_F(GameFolderTest, ARelativeNameBecomesTheAbsoluteFolderItNames) {
    fs::create_directories(Root() / "club" / "play");
    const FolderResult result = NamedGameFolder(Root() / "club", "play/../play", "--folder");
    ASSERT_TRUE(result.folder) << result.errorLine;
    EXPECT_EQ(result.folder->path, Root() / "club" / "play");

    const FolderResult missing = NamedGameFolder(Root() / "club", "nowhere", "--folder");
    EXPECT_FALSE(missing.folder);
    EXPECT_EQ(missing.status, ENOENT);
    EXPECT_EQ(missing.errorLine, (Root() / "club" / "nowhere").string() +
                                     ": No such file or directory (error 2); --folder must name a folder");
}

TEST_F(GameFolderTest, WithoutAnyHomeTheLineSaysWhatToSet) {
    FolderEnvironment environment = Environment(Root() / "empty");
    environment.home.clear();
    const FolderResult result = FindGameFolder(environment);
    EXPECT_FALSE(result.folder);
    EXPECT_NE(result.status, 0);
    EXPECT_NE(result.errorLine.find("KVIZOMAT_DIR"), std::string::npos) << result.errorLine;
}

TEST_F(GameFolderTest, TheCheckBeforeAProgramNamesTheMissingFileAndItsFix) {
    struct Case {
        const char* what;
        FolderUse use;
        bool settings;
        bool hallOfFame;
        bool hallOfFameIsAFolder;
        int status;         // 0: no problem
        FolderFault fault;  // what a caller says in its own words
        std::string named;  // file the line names
        std::string fix;    // part of the line
    };
    const Case cases[] = {
        {"game ready", FolderUse::Game, true, true, false, 0, FolderFault::Folder, "", ""},
        {"game without settings", FolderUse::Game, false, true, false, ENOENT, FolderFault::SettingsMissing,
         "kvizomat.cfg", "kvizomat-setup and choose \"Reset do normalu\""},
        {"game without hall of fame", FolderUse::Game, true, false, false, ENOENT, FolderFault::HallOfFameMissing,
         "kvizomat.lhm", "touch '"},
        {"game with a folder for a hall of fame", FolderUse::Game, true, false, true, EISDIR,
         FolderFault::HallOfFameUnusable, "kvizomat.lhm", "writable"},
        {"setup needs no settings", FolderUse::Settings, false, false, false, 0, FolderFault::Folder, "", ""},
        {"editor needs no settings", FolderUse::Editor, false, false, false, 0, FolderFault::Folder, "", ""},
    };
    for (const Case& c : cases) {
        const fs::path folder = Root() / "check";
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (c.settings) {
            PutFile(folder / "kvizomat.cfg", DefaultSettingsText());
        }
        if (c.hallOfFame) {
            PutFile(folder / "kvizomat.lhm", "");
        }
        if (c.hallOfFameIsAFolder) {
            fs::create_directories(folder / "kvizomat.lhm");
        }
        const std::optional<FolderProblem> problem = CheckFolderFor(c.use, folder);
        if (c.status == 0) {
            EXPECT_FALSE(problem) << c.what << ": " << problem->line;
            continue;
        }
        ASSERT_TRUE(problem) << c.what;
        EXPECT_EQ(problem->status, c.status) << c.what;
        EXPECT_EQ(problem->fault, c.fault) << c.what;
        EXPECT_NE(problem->line.find((folder / c.named).string()), std::string::npos)
            << c.what << ": " << problem->line;
        EXPECT_NE(problem->line.find(c.fix), std::string::npos) << c.what << ": " << problem->line;
        EXPECT_EQ(problem->line.find('\n'), std::string::npos) << c.what;
    }
}

// A FIFO would hold the command in open for good (a page of the web server
// left blank, its slot taken): refused at once, as the programs refuse it.
TEST_F(GameFolderTest, TheCheckRefusesAFifoInPlaceOfEitherFileWithoutWaiting) {
    for (const char* name : {"kvizomat.cfg", "kvizomat.lhm"}) {
        const fs::path folder = Root() / "fifo";
        fs::remove_all(folder);
        fs::create_directories(folder);
        PutFile(folder / "kvizomat.cfg", DefaultSettingsText());
        PutFile(folder / "kvizomat.lhm", "");
        fs::remove(folder / name);
        ASSERT_EQ(::mkfifo((folder / name).c_str(), 0600), 0) << name;
        const std::optional<FolderProblem> problem = CheckFolderFor(FolderUse::Game, folder);
        ASSERT_TRUE(problem) << name;
        EXPECT_EQ(problem->status, EINVAL) << name;
        EXPECT_EQ(problem->fault, std::string_view(name) == "kvizomat.cfg" ? FolderFault::SettingsUnusable
                                                                           : FolderFault::HallOfFameUnusable)
            << name;
        EXPECT_NE(problem->line.find((folder / name).string()), std::string::npos) << problem->line;
        EXPECT_NE(problem->line.find("not a regular file"), std::string::npos) << problem->line;
    }
}

TEST_F(GameFolderTest, TheCheckRefusesAFileInPlaceOfTheFolderAndAReadOnlyFolderForWriters) {
    PutFile(Root() / "file", "not a folder");
    for (const FolderUse use : {FolderUse::Game, FolderUse::Settings, FolderUse::Editor}) {
        const std::optional<FolderProblem> problem = CheckFolderFor(use, Root() / "file");
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->status, ENOTDIR);
        EXPECT_EQ(problem->fault, FolderFault::Folder);
        EXPECT_NE(problem->line.find((Root() / "file").string()), std::string::npos) << problem->line;
    }
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes in a read-only folder";
    }
    fs::permissions(Root() / "empty", fs::perms::owner_read | fs::perms::owner_exec);
    for (const FolderUse use : {FolderUse::Settings, FolderUse::Editor}) {
        const std::optional<FolderProblem> problem = CheckFolderFor(use, Root() / "empty");
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->status, EACCES);
        EXPECT_EQ(problem->fault, FolderFault::FolderNotWritable);
        EXPECT_NE(problem->line.find("must be writable"), std::string::npos) << problem->line;
    }
    fs::permissions(Root() / "empty", fs::perms::owner_all);
}

// A server started without HOME (a web server's service, cron) still finds
// the player's folder through the password database.
TEST_F(GameFolderTest, TheProcessEnvironmentFallsBackToThePasswordDatabaseForTheHome) {
    ::setenv("KVIZOMAT_DIR", "club", 1);
    ::setenv("XDG_DATA_HOME", (Root() / "data").c_str(), 1);
    ::setenv("HOME", (Root() / "home").c_str(), 1);
    fs::current_path(Root() / "empty");
    FolderEnvironment environment = ProcessFolderEnvironment();
    EXPECT_EQ(environment.kvizomatDir, "club");
    EXPECT_EQ(environment.xdgDataHome, (Root() / "data").string());
    EXPECT_EQ(environment.home, (Root() / "home").string());
    EXPECT_EQ(environment.currentFolder, Root() / "empty");

    ::unsetenv("KVIZOMAT_DIR");
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("HOME");
    environment = ProcessFolderEnvironment();
    EXPECT_EQ(environment.kvizomatDir, "");
    EXPECT_EQ(environment.xdgDataHome, "");
    const passwd* entry = ::getpwuid(::getuid());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(environment.home, entry->pw_dir);
}

}  // namespace
}  // namespace kvizomat::launcher
