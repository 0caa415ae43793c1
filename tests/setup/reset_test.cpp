// The reset dialog: its question, the eighteen dots and the default file.
#include <string>
#include <vector>

#include "setup/reset.h"
#include "tests/setup/setup_session.h"

namespace kvizomat::setup {
namespace {

using namespace kvizomat::testing;

using ResetTest = SetupTest;

TEST_F(ResetTest, TheDialogAsksAndIgnoresEveryKeyButEnterAndEsc) {
    WriteSettings(kDistinctFile);
    Session session;
    session.Open({2}).Type("ay ").Press(Scan::F1).Press(Scan::Up).Press(Scan::Down).Press(kKeyCtrlQ);
    ASSERT_FALSE(session.Run());
    const Screen& screen = session.screen();
    EXPECT_EQ(Trimmed(screen, 1), "Reset do normalu!");
    EXPECT_EQ(screen.RowText(2), "Naozaj to chces? -- Enter (Ano) -- Esc (Nie):");
    EXPECT_EQ(screen.At(1, 2).attribute, (Attribute{15, 0, false}));
    EXPECT_EQ(Trimmed(screen, 3), "");
    EXPECT_EQ(Settings(), kDistinctFile);
}

struct Case {
    const char* start;
    std::string file;  // empty: no file
    bool confirm;
    std::string after;  // empty: no file
};

TEST_F(ResetTest, EnterWritesTheDefaultsAndEscLeavesTheFileAlone) {
    const std::string withPassword = std::string(kDistinctFile.substr(0, kDistinctFile.size() - 3)) + "!!!a!!!b";
    const std::vector<Case> cases = {
        {"no file", "", true, std::string(kDefaultFile)},
        {"changed settings", std::string(kDistinctFile), true, std::string(kDefaultFile)},
        {"a password set", withPassword, true, std::string(kDefaultFile)},
        {"no file, Esc", "", false, ""},
        {"changed settings, Esc", std::string(kDistinctFile), false, std::string(kDistinctFile)},
    };
    for (const Case& c : cases) {
        std::filesystem::remove("kvizomat.cfg");
        if (!c.file.empty()) {
            WriteSettings(c.file);
        }
        Session session;
        session.Open({2}).Press(c.confirm ? kKeyEnter : kKeyEscape);
        ASSERT_FALSE(session.Run()) << "start=" << c.start;
        EXPECT_EQ(WholeScreen(session.screen()), Golden("main_menu.txt")) << "start=" << c.start;
        EXPECT_EQ(BarRow(session.screen()), 3) << "start=" << c.start;
        if (c.after.empty()) {
            EXPECT_FALSE(SettingsExist()) << "start=" << c.start;
        } else {
            EXPECT_EQ(Settings(), c.after) << "start=" << c.start;
        }
    }
}

TEST_F(ResetTest, TheResetShowsEighteenDots) {
    kvizomat::testing::FakePlatform platform;
    Console console(platform);
    platform.Enter();
    const ProgramOutcome outcome = RunProgram([&] { WriteDefaultSettings(console); });
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(console.screen().RowText(3), "Reseting." + std::string(18, '.'));
    EXPECT_EQ(console.screen().At(27, 3).attribute.foreground, 15);
    EXPECT_EQ(Settings(), kDefaultFile);
}

}  // namespace
}  // namespace kvizomat::setup
