// The commands a player types, as built in the build tree: their own two
// options without a terminal, every other argument handed to the game as
// it is, and the folder checked with one line before any program starts.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/e2e_support.h"

namespace kvizomat::e2e {
namespace {

namespace fs = std::filesystem;

constexpr const char* kGameCommand = KVIZOMAT_GAME_COMMAND;
constexpr const char* kSetupCommand = KVIZOMAT_SETUP_COMMAND;
constexpr const char* kEditorCommand = KVIZOMAT_EDITOR_COMMAND;

struct Outcome {
    int status = 0;
    std::string output;
    std::string errors;
};

// Runs a command with its input from /dev/null and its output in a pipe:
// no terminal anywhere. The variables are set (an empty value unsets what
// the rule reads) on top of the test's own environment.
Outcome RunWithoutTerminal(const fs::path& scratch, const fs::path& workingDirectory,
                           const std::vector<std::string>& variables, const std::vector<std::string>& command) {
    const fs::path errors = scratch / "errors.txt";
    std::vector<std::string> arguments = {"/bin/sh",
                                          "-c",
                                          "cd \"$1\" && e=$2 && shift 2 && exec \"$@\" </dev/null 2>\"$e\"",
                                          "sh",
                                          workingDirectory.string(),
                                          errors.string(),
                                          "/usr/bin/env"};
    arguments.insert(arguments.end(), variables.begin(), variables.end());
    arguments.insert(arguments.end(), command.begin(), command.end());
    Outcome outcome;
    outcome.output = RunCommand(arguments, &outcome.status);
    std::ifstream file(errors);
    outcome.errors.assign(std::istreambuf_iterator<char>(file), {});
    return outcome;
}

// A fresh home, and the variables that keep the test's own environment out
// of the folder rule.
struct FreshHome {
    TemporaryFolder scratch;
    fs::path home = scratch.path() / "home";
    fs::path elsewhere = scratch.path() / "elsewhere";
    FreshHome() {
        fs::create_directories(home);
        fs::create_directories(elsewhere);
    }
    std::vector<std::string> Variables(const std::string& kvizomatDir = "") const {
        return {"HOME=" + home.string(), "XDG_DATA_HOME=", "KVIZOMAT_DIR=" + kvizomatDir,
                "LANGUAGE=", "LC_ALL=C.UTF-8"};
    }
};

TEST(Commands, HelpAndVersionPrintToStandardOutputWithoutATerminalAndTouchNothing) {
    struct Case {
        const char* name;
        const char* path;
        const char* manual;
    };
    const Case cases[] = {
        {"kvizomat", kGameCommand, "man kvizomat."},
        {"kvizomat-setup", kSetupCommand, "man kvizomat-setup."},
        {"kvizomat-otazky", kEditorCommand, "man kvizomat-otazky."},
    };
    for (const Case& c : cases) {
        FreshHome fresh;
        const Outcome help =
            RunWithoutTerminal(fresh.scratch.path(), fresh.elsewhere, fresh.Variables(), {c.path, "--help"});
        EXPECT_EQ(help.status, 0) << c.name;
        EXPECT_EQ(help.errors, "") << c.name;
        EXPECT_EQ(help.output.rfind(std::string("Usage: ") + c.name, 0), 0u) << c.name << ":\n" << help.output;
        EXPECT_NE(help.output.find("KVIZOMAT_DIR"), std::string::npos) << c.name;
        EXPECT_NE(help.output.find(c.manual), std::string::npos) << c.name;

        const Outcome version =
            RunWithoutTerminal(fresh.scratch.path(), fresh.elsewhere, fresh.Variables(), {c.path, "--version"});
        EXPECT_EQ(version.status, 0) << c.name;
        EXPECT_EQ(version.errors, "") << c.name;
        EXPECT_EQ(version.output, std::string(c.name) + " " + KVIZOMAT_VERSION + "\n") << c.name;

        // Asking for help makes no game folder.
        EXPECT_TRUE(fs::is_empty(fresh.home)) << c.name;
        EXPECT_TRUE(fs::is_empty(fresh.elsewhere)) << c.name;
    }
}

TEST(Commands, HelpInATerminalIsTheSameText) {
    FreshHome fresh;
    Launch launch;
    launch.command = {kGameCommand, "--help"};
    launch.environment = fresh.Variables();
    TmuxSession session(launch);
    const std::optional<ExitStatus> status = session.WaitForExit();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->code, 0);
    const std::string shown = session.CaptureAll();
    EXPECT_EQ(shown.rfind("Usage: kvizomat [/? | /prsty | /bobrik]\n", 0), 0u) << shown;
    EXPECT_EQ(session.Format("#{alternate_on}"), "0");
}

TEST(Commands, EveryOtherArgumentReachesTheGameUnchanged) {
    struct Case {
        std::vector<std::string> arguments;
        const char* shows;  // what the game shows for them
    };
    const Case cases[] = {
        {{"-?"}, "Pomáham ako viem!"},
        {{"/prsty", "--help"}, "Zaciname Rychlymi prstami."},
        {{"--HELP"}, "A ty:"},
    };
    for (const Case& c : cases) {
        TemporaryFolder folder;
        PrepareQuietGameFolder(folder.path());
        Launch launch;
        launch.command = {kGameCommand};
        launch.command.insert(launch.command.end(), c.arguments.begin(), c.arguments.end());
        launch.environment = {"KVIZOMAT_DIR=" + folder.path().string()};
        TmuxSession session(launch);
        EXPECT_TRUE(session.WaitForText(c.shows)) << c.arguments.front() << "\n" << session.Capture();
        session.SendKeys({"C-c"});
        const std::optional<ExitStatus> status = session.WaitForExit();
        ASSERT_TRUE(status) << c.arguments.front();
        EXPECT_EQ(status->code, 130) << c.arguments.front();
    }
}

TEST(Commands, AnUnusableFolderIsOneLineBeforeTheProgramStarts) {
    struct Case {
        const char* what;
        const char* path;
        std::string kvizomatDir;  // relative to the scratch folder; empty: unset
        bool withSettings;        // kvizomat.cfg in the club's folder
        bool withHallOfFame;      // kvizomat.lhm there
        std::string errors;       // with @ for the folder's path
        int status;
    };
    const Case cases[] = {
        {"game without settings", kGameCommand, "club", false, true,
         "kvizomat: @/kvizomat.cfg: No such file or directory (error 2); run kvizomat-setup and choose "
         "\"Reset do normalu\" to write the default settings\n",
         2},
        {"game without a hall of fame", kGameCommand, "club", true, false,
         "kvizomat: @/kvizomat.lhm: No such file or directory (error 2); the hall of fame is missing, so no "
         "winner could be recorded: create it empty with touch '@/kvizomat.lhm'\n",
         2},
        {"setup with a file for a folder", kSetupCommand, "file", false, false,
         "kvizomat-setup: @: Not a directory (error 20); KVIZOMAT_DIR must name a folder\n", 20},
        {"editor with a missing folder", kEditorCommand, "missing", false, false,
         "kvizomat-otazky: @: No such file or directory (error 2); KVIZOMAT_DIR must name a folder\n", 2},
        // These pass the check and reach the program, which wants a terminal.
        {"setup without settings", kSetupCommand, "club", false, false, "kvizomat-setup: needs a terminal", 1},
        {"game in a current folder with settings", kGameCommand, "", true, true, "kvizomat: needs a terminal", 1},
    };
    for (const Case& c : cases) {
        FreshHome fresh;
        const fs::path club = fresh.scratch.path() / "club";
        fs::create_directories(club);
        std::ofstream(fresh.scratch.path() / "file") << "not a folder";
        if (c.withSettings) {
            std::ofstream(club / "kvizomat.cfg", std::ios::binary) << DefaultSettingsText();
        }
        if (c.withHallOfFame) {
            std::ofstream(club / "kvizomat.lhm", std::ios::binary).flush();
        }
        const fs::path folder = fresh.scratch.path() / (c.kvizomatDir.empty() ? "club" : c.kvizomatDir);
        const std::string variable = c.kvizomatDir.empty() ? "" : folder.string();
        // From the club's folder when the variable is unset; from elsewhere
        // when it is set, so that the variable must be what counts.
        const fs::path started = c.kvizomatDir.empty() ? club : fresh.elsewhere;
        std::vector<std::string> arguments = {c.path};
        if (c.path == kGameCommand) {
            arguments.push_back("/prsty");
        }
        const Outcome outcome = RunWithoutTerminal(fresh.scratch.path(), started, fresh.Variables(variable), arguments);
        std::string expected = c.errors;
        for (std::size_t at = expected.find('@'); at != std::string::npos; at = expected.find('@', at)) {
            expected.replace(at, 1, folder.string());
            at += folder.string().size();
        }
        if (c.status == 1) {
            EXPECT_EQ(outcome.errors.rfind(expected, 0), 0u) << c.what << ": " << outcome.errors;
        } else {
            EXPECT_EQ(outcome.errors, expected) << c.what;
        }
        EXPECT_EQ(outcome.status, c.status) << c.what;
        EXPECT_EQ(outcome.output, "") << c.what;
        // Only the player's own folder is ever made; none was needed here.
        EXPECT_TRUE(fs::is_empty(fresh.home)) << c.what;
        EXPECT_EQ(fs::exists(club / "kvizomat.cfg"), c.withSettings) << c.what;
        EXPECT_EQ(fs::exists(club / "kvizomat.lhm"), c.withHallOfFame) << c.what;
    }
}

// A line break in KVIZOMAT_DIR must not let the error line forge a second
// line of its own (here one that says all is well): the path's control
// characters are shown escaped, by every command and by the CSV tool.
TEST(Commands, APathWithALineBreakIsShownEscapedOnItsOneLine) {
    const std::string forged = "\nkvizomat: all is well\x1b[2K";
    const std::string shown = "\\nkvizomat: all is well\\x1b[2K";
    struct Case {
        const char* what;
        std::vector<std::string> command;
        bool folderThere;    // with settings and without a hall of fame
        std::string errors;  // with @ for the scratch folder
        int status;
    };
    const Case cases[] = {
        {"game, a missing folder",
         {kGameCommand},
         false,
         "kvizomat: @/play" + shown + ": No such file or directory (error 2); KVIZOMAT_DIR must name a folder\n",
         2},
        {"setup, a missing folder",
         {kSetupCommand},
         false,
         "kvizomat-setup: @/play" + shown + ": No such file or directory (error 2); KVIZOMAT_DIR must name a folder\n",
         2},
        {"editor, a missing folder",
         {kEditorCommand},
         false,
         "kvizomat-otazky: @/play" + shown + ": No such file or directory (error 2); KVIZOMAT_DIR must name a folder\n",
         2},
        {"the CSV tool, a missing folder",
         {KVIZOMAT_SADY, "list"},
         false,
         "kvizomat-sady: @/play" + shown + ": No such file or directory (error 2); KVIZOMAT_DIR must name a folder\n",
         2},
        {"game, the hall of fame missing",
         {kGameCommand},
         true,
         "kvizomat: @/play" + shown +
             "/kvizomat.lhm: No such file or directory (error 2); the hall of fame is "
             "missing, so no winner could be recorded: create it empty with touch $'@/play" +
             shown + "/kvizomat.lhm'\n",
         2},
    };
    for (const Case& c : cases) {
        FreshHome fresh;
        const fs::path folder = fresh.scratch.path() / ("play" + forged);
        if (c.folderThere) {
            fs::create_directories(folder);
            std::ofstream(folder / "kvizomat.cfg", std::ios::binary) << DefaultSettingsText();
        }
        const Outcome outcome =
            RunWithoutTerminal(fresh.scratch.path(), fresh.elsewhere, fresh.Variables(folder.string()), c.command);
        std::string expected = c.errors;
        for (std::size_t at = expected.find('@'); at != std::string::npos; at = expected.find('@', at)) {
            expected.replace(at, 1, fresh.scratch.path().string());
            at += fresh.scratch.path().string().size();
        }
        EXPECT_EQ(outcome.errors, expected) << c.what;
        EXPECT_EQ(outcome.status, c.status) << c.what;
    }
}

TEST(Commands, ATerminalTypeThatCannotMoveTheCursorIsRefusedLikeAnUnknownOne) {
    for (const char* terminal : {"dumb", "no-such-terminal"}) {
        TemporaryFolder folder;
        PrepareQuietGameFolder(folder.path());
        Launch launch;
        launch.command = {kGame};
        launch.workingDirectory = folder.path();
        launch.terminal = terminal;
        TmuxSession session(launch);
        const std::optional<ExitStatus> status = session.WaitForExit();
        ASSERT_TRUE(status) << terminal;
        EXPECT_EQ(status->code, 1) << terminal;
        EXPECT_EQ(session.CaptureAll(),
                  std::string("kvizomat: cannot use the terminal type \"") + terminal + "\" (TERM)\n")
            << terminal;
    }
}

// The check's line in the locale's language, the system's error text
// included, from the catalogue the build tree compiled; plain letters where
// the character set has no diacritics.
TEST(CommandsLanguage, TheChecksLineFollowsTheMessageLocale) {
    struct Case {
        std::vector<std::string> locale;
        std::string errors;  // with @ for the folder's path
    };
    const Case cases[] = {
        {{"LC_ALL=sk_SK.UTF-8"},
         "kvizomat-setup: @: Adresár alebo súbor neexistuje (chyba 2); KVIZOMAT_DIR musí byť cesta k priečinku\n"},
        {{"LC_ALL=C"}, "kvizomat-setup: @: No such file or directory (error 2); KVIZOMAT_DIR must name a folder\n"},
        {{"LC_ALL=en_US.UTF-8"},
         "kvizomat-setup: @: No such file or directory (error 2); KVIZOMAT_DIR must name a folder\n"},
        {{"LC_ALL=", "LANG=C", "LC_MESSAGES=sk_SK.UTF-8"},
         "kvizomat-setup: @: Adresar alebo subor neexistuje (chyba 2); KVIZOMAT_DIR musi byt cesta k priecinku\n"},
    };
    for (const Case& c : cases) {
        FreshHome fresh;
        const fs::path missing = fresh.scratch.path() / "missing";
        std::vector<std::string> variables = fresh.Variables(missing.string());
        variables.insert(variables.end(), c.locale.begin(), c.locale.end());
        const Outcome outcome = RunWithoutTerminal(fresh.scratch.path(), fresh.elsewhere, variables, {kSetupCommand});
        std::string expected = c.errors;
        expected.replace(expected.find('@'), 1, missing.string());
        EXPECT_EQ(outcome.errors, expected) << c.locale.back();
        EXPECT_EQ(outcome.status, 2) << c.locale.back();
    }
}

// The program runs in the game folder, not where the player typed the
// command: its line after the screen names the command typed and the file
// by its whole path, in the locale's language.
TEST(CommandsLanguage, SetupsFileLineNamesTheCommandAndTheWholePath) {
    struct Case {
        const char* locale;
        std::string line;  // with @ for the game folder's path
    };
    const Case cases[] = {
        {"LC_ALL=sk_SK.UTF-8", "kvizomat-setup: @/kvizomat.cfg: Adresár alebo súbor neexistuje (chyba 2)\n"},
        {"LC_ALL=C", "kvizomat-setup: @/kvizomat.cfg: No such file or directory (error 2)\n"},
    };
    for (const Case& c : cases) {
        FreshHome fresh;
        const fs::path club = fresh.scratch.path() / "club";
        fs::create_directories(club);
        Launch launch;
        launch.command = {kSetupCommand};
        launch.workingDirectory = fresh.elsewhere;
        launch.environment = fresh.Variables(club.string());
        launch.environment.push_back(c.locale);
        TmuxSession setup(launch);
        ASSERT_TRUE(setup.WaitForText("Reset do normalu")) << c.locale;
        // "Zmeny: Farba - Text", then "Horny Riadok": its preview reads the
        // settings file, which only a reset would have written.
        setup.SendKeys({"Enter"});
        ASSERT_TRUE(setup.WaitForText("Zmeny: Farba - Text")) << c.locale;
        setup.SendKeys({"Down", "Down", "Enter"});
        const std::optional<ExitStatus> status = setup.WaitForExit();
        ASSERT_TRUE(status) << c.locale;
        EXPECT_EQ(status->code, 2) << c.locale;
        std::string line = c.line;
        line.replace(line.find('@'), 1, club.string());
        const std::string all = setup.CaptureAllJoined();
        EXPECT_TRUE(all.ends_with(line)) << c.locale << "\n" << all;
    }
}

}  // namespace
}  // namespace kvizomat::e2e
