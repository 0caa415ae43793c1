// The game's start on a real terminal through tmux: the help mode with a
// page and Esc, the password gate whose typing shows nothing, and the end
// without a settings file.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "common/data/settings.h"
#include "e2e/e2e_support.h"

namespace kvizomat::e2e {
namespace {

// ANSI numbers of the DOS colours the title rows use.
constexpr int kAnsiRed = 1;
constexpr int kAnsiWhite = 15;

// The password "sec" in the filler form: three filler characters before each.
constexpr std::string_view kFillerPasswordSec = "!#%s&()e*+/c";

void WriteSettings(const std::filesystem::path& folder, std::string_view passwordValue) {
    std::string file = DefaultSettingsText();
    const std::string defaultPassword = "_:0\r\n";
    file.replace(file.rfind(defaultPassword), defaultPassword.size(), "_:" + std::string(passwordValue) + "\r\n");
    std::ofstream out(folder / "kvizomat.cfg", std::ios::binary);
    out << file;
}

// The game in the folder. tmux can miss the status of a program that ends
// at once, so the shell around it writes the status down as well.
Launch GameIn(const TemporaryFolder& folder, std::vector<std::string> arguments = {}) {
    Launch launch;
    launch.command = {kGame};
    launch.command.insert(launch.command.end(), arguments.begin(), arguments.end());
    launch.workingDirectory = folder.path();
    launch.afterExit = "echo $status > exit-status";
    return launch;
}

// The game's exit status once it ended, or -1.
int ExitStatusOf(TmuxSession& session, const TemporaryFolder& folder) {
    if (!session.WaitForExit().has_value()) {
        return -1;
    }
    std::ifstream written(folder.path() / "exit-status");
    int code = -1;
    written >> code;
    return code;
}

TEST(GameSpine, HelpModeShowsAPageAndEndsWithEsc) {
    TemporaryFolder folder;
    TmuxSession session(GameIn(folder, {"-?"}));
    ASSERT_TRUE(session.WaitForText("Ako mám písat vlastne otázky?")) << session.Capture();
    const StyledCapture menu = session.CaptureStyled();
    EXPECT_EQ(menu.RowText(1), std::string(31, ' ') + "Pomáham ako viem!");
    EXPECT_EQ(menu.At(1, 1).background, kAnsiRed);
    EXPECT_EQ(menu.At(32, 1).foreground, kAnsiWhite);

    session.SendKeys({"Down", "Enter"});
    ASSERT_TRUE(session.WaitForText("Ako pracujú zoliky")) << session.Capture();
    EXPECT_NE(session.Capture().find("zo 6 moznych odpovedi."), std::string::npos);
    session.SendKeys({"Escape"});
    EXPECT_EQ(ExitStatusOf(session, folder), 0);
}

TEST(GameSpine, PasswordGateShowsNothingOfWhatIsTypedAndTheThirdFailureEnds) {
    TemporaryFolder folder;
    WriteSettings(folder.path(), kFillerPasswordSec);
    TmuxSession session(GameIn(folder));
    ASSERT_TRUE(session.WaitForText("Heslo:")) << session.Capture();

    for (const std::string_view attempt : {"secret", "pssst", "Sec"}) {
        session.SendText(attempt);
        // The typed characters moved the cursor but left only blanks.
        ASSERT_TRUE(session.WaitForText("Heslo:")) << session.Capture();
        const std::string cursor = "#{cursor_x}";
        for (int tries = 0; tries < 100 && session.Format(cursor) != std::to_string(6 + attempt.size()); ++tries) {
            std::this_thread::sleep_for(20ms);
        }
        EXPECT_EQ(session.Format(cursor), std::to_string(6 + attempt.size())) << attempt;
        EXPECT_EQ(session.Capture().find(attempt), std::string::npos) << attempt;
        session.SendKeys({"Enter"});
        ASSERT_TRUE(session.WaitForText("Heslo neplatne!")) << session.Capture();
        ASSERT_TRUE(session.WaitForTextGone("Heslo neplatne!", 5s)) << session.Capture();
    }
    EXPECT_EQ(ExitStatusOf(session, folder), 0);
}

TEST(GameSpine, RightPasswordLeadsToTheNamePrompt) {
    TemporaryFolder folder;
    WriteSettings(folder.path(), kFillerPasswordSec);
    TmuxSession session(GameIn(folder));
    ASSERT_TRUE(session.WaitForText("Heslo:")) << session.Capture();
    session.SendText("sec");
    session.SendKeys({"Enter"});
    ASSERT_TRUE(session.WaitForText("A ty:")) << session.Capture();
    EXPECT_EQ(session.Capture().find("sec"), std::string::npos);
    EXPECT_NE(session.Capture().find("Ahoj ja som Bubor."), std::string::npos);
}

// libcrypto is loaded for the check, never at the start: the game waiting
// at its password prompt has not mapped it, and the check still opens.
TEST(GameSpine, LibcryptoIsNotLoadedBeforeThePasswordIsChecked) {
    TemporaryFolder folder;
    WriteSettings(folder.path(), kFillerPasswordSec);
    TmuxSession session(GameIn(folder));
    ASSERT_TRUE(session.WaitForText("Heslo:")) << session.Capture();
    const int pid = session.ProgramPid();
    ASSERT_GT(pid, 0);
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    const std::string mapped{std::istreambuf_iterator<char>(maps), {}};
    ASSERT_NE(mapped.find("libc.so"), std::string::npos) << mapped;
    EXPECT_EQ(mapped.find("libcrypto"), std::string::npos) << mapped;
    session.SendText("sec");
    session.SendKeys({"Enter"});
    EXPECT_TRUE(session.WaitForText("A ty:")) << session.Capture();
}

TEST(GameSpine, WithoutTheSettingsFileTheGameEndsWithStatusTwo) {
    TemporaryFolder folder;
    TmuxSession session(GameIn(folder));
    EXPECT_EQ(ExitStatusOf(session, folder), 2);
    EXPECT_NE(session.CaptureAll().find("kvizomat.cfg"), std::string::npos) << session.CaptureAll();
}

}  // namespace
}  // namespace kvizomat::e2e
