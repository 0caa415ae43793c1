// Every kind of end on a real terminal: the terminal restored (normal
// screen, cursor, keypad, echo and line mode), the last screen left on the
// normal screen in its places and colours, error lines after it, and the
// exit status of each kind.
#include <gtest/gtest.h>

#include <csignal>
#include <iterator>
#include <set>
#include <sstream>

#include "e2e/e2e_support.h"

namespace kvizomat::e2e {
namespace {

struct EndCase {
    const char* name;
    const char* mode;  // of the demo's end scene
    const char* key;   // sent to end it, or nothing
    int signal;        // sent to end it, or 0
    int status;
    bool leavesScreen;
    const char* errorLine;  // after the screen, with @ for the folder's path, or empty
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class TerminalEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(TerminalEnd, RestoresTheTerminalAndLeavesTheLastScreen) {
    const EndCase& c = GetParam();
    Launch launch = DemoScene("end", c.mode);
    launch.afterExit = kShowModes;
    TemporaryFolder folder;
    launch.workingDirectory = folder.path();
    TmuxSession session(launch);
    ASSERT_TRUE(session.WaitForText("READY")) << session.Capture();
    if (c.signal != 0) {
        session.Signal(c.signal);
    } else {
        session.SendKeys({c.key});
    }
    ASSERT_TRUE(session.WaitForText("DONE")) << session.CaptureAll();

    ExpectTerminalRestored(session);
    const std::string all = session.CaptureAllJoined();

    std::string expected;
    if (c.leavesScreen) {
        expected = "READY\n\n  Chýbajú úrovne: 3, 7\n\n  ╔═══╗ koniec\n";
    }
    if (*c.errorLine != 0) {
        std::string line = c.errorLine;
        line.replace(line.find('@'), 1, folder.path().string());
        expected += line + "\n";
    }
    EXPECT_EQ(all.substr(0, all.find("MODES")), expected);
    if (c.leavesScreen) {
        const StyledCapture styled = session.CaptureAllStyled();
        EXPECT_EQ(styled.At(3, 3).foreground, 11);  // yellow
        EXPECT_EQ(styled.At(3, 3).background, 4);   // on blue
        EXPECT_EQ(styled.At(1, 1).foreground, kDefaultColour);
        EXPECT_EQ(styled.At(3, 5).background, kDefaultColour);
    }

    session.SendKeys({"Enter"});
    const std::optional<ExitStatus> status = session.WaitForExit();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->code, c.status);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, TerminalEnd,
                         ::testing::Values(EndCase{"Planned", "planned", "x", 0, 3, true, ""},
                                           EndCase{"Cleared", "cleared", "x", 0, 0, false, ""},
                                           EndCase{"FileError", "file", "x", 0, 2, true,
                                                   "console_demo: @/chyba.cfg: No such file or directory (error 2)"},
                                           EndCase{"CtrlC", "planned", "C-c", 0, 130, true, ""},
                                           EndCase{"Interrupt", "planned", nullptr, SIGINT, 130, true, ""},
                                           EndCase{"Terminate", "planned", nullptr, SIGTERM, 143, true, ""},
                                           EndCase{"HangUp", "planned", nullptr, SIGHUP, 129, true, ""}),
                         [](const ::testing::TestParamInfo<EndCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace kvizomat::e2e
