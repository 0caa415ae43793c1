// A signal or Ctrl+C in the middle of a slide-in with sound on, checked
// through tmux: the program ends with the status of the signal, and the
// terminal is restored: the normal screen, a visible cursor, echo and line
// mode, and the default colours for what the shell writes next.
#include <gtest/gtest.h>

#include <csignal>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "e2e/tmux_session.h"

namespace kvizomat::e2e {
namespace {

// After the program: the terminal's modes on one line, then a wait, so
// that the test can look at the pane before it goes.
constexpr const char* kShowModes =
    "printf 'MODES '; stty -a | tr ' ;' '\\n\\n' | grep -E -x -- '-?(icanon|echo|isig|icrnl|opost)' |"
    " tr '\\n' ' '; echo; echo DONE; read line";

// The tail of the text slides in first; this much of it means the
// slide-in has begun and has most of its steps still to go.
constexpr const char* kSlidingTail = "dlhy riadok textu.";

struct Case {
    const char* name;
    int signal;       // sent to the program, or 0
    const char* key;  // typed instead, or nothing
    int status;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class InterruptedSlideIn : public ::testing::TestWithParam<Case> {};

TEST_P(InterruptedSlideIn, RestoresTheTerminal) {
    const Case& c = GetParam();
    TemporaryFolder folder;
    Launch launch;
    launch.command = {KVIZOMAT_SLIDE_IN_DEMO};
    launch.workingDirectory = folder.path();
    launch.afterExit = kShowModes;
    TmuxSession session(launch);
    ASSERT_TRUE(session.WaitForText("READY")) << session.Capture();
    // The tail is there and the head not yet: the slide-in is half way.
    bool halfWay = false;
    for (int attempt = 0; attempt < 50 && !halfWay; ++attempt) {
        ASSERT_TRUE(session.WaitForText(kSlidingTail)) << session.Capture();
        halfWay = session.Capture().find("Kolko") == std::string::npos;
    }
    ASSERT_TRUE(halfWay) << "never caught in the middle of a slide-in:\n" << session.Capture();
    if (c.signal != 0) {
        session.Signal(c.signal);
    } else {
        session.SendKeys({c.key});
    }
    ASSERT_TRUE(session.WaitForText("DONE")) << session.CaptureAll();

    EXPECT_EQ(session.Format("#{alternate_on},#{cursor_flag},#{keypad_cursor_flag}"), "0,1,0");
    const std::string all = session.CaptureAll();
    std::istringstream modeLine(all.substr(all.find("MODES")));
    const std::set<std::string> modes{std::istream_iterator<std::string>(modeLine), {}};
    for (const char* mode : {"icanon", "echo", "isig", "icrnl", "opost"}) {
        EXPECT_TRUE(modes.contains(mode)) << "mode " << mode << " in\n" << all;
    }
    // The shell's line after the program stands in the terminal's own colours.
    const StyledCapture styled = session.CaptureAllStyled();
    for (int row = 1; row <= styled.Rows(); ++row) {
        if (styled.RowText(row).starts_with("MODES")) {
            EXPECT_EQ(styled.At(1, row).foreground, kDefaultColour) << all;
            EXPECT_EQ(styled.At(1, row).background, kDefaultColour) << all;
            EXPECT_FALSE(styled.At(1, row).bold || styled.At(1, row).blink) << all;
        }
    }

    session.SendKeys({"Enter"});
    const std::optional<ExitStatus> status = session.WaitForExit();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->code, c.status);
}

INSTANTIATE_TEST_SUITE_P(EveryWay, InterruptedSlideIn,
                         ::testing::Values(Case{"Terminate", SIGTERM, nullptr, 128 + SIGTERM},
                                           Case{"HangUp", SIGHUP, nullptr, 128 + SIGHUP},
                                           Case{"CtrlC", 0, "C-c", 128 + SIGINT}),
                         [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace kvizomat::e2e
