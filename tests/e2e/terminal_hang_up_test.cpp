// A terminal that goes away while a program waits for keys: its emulator
// shut (our side of the terminal closed), which leaves the program a
// terminal that reads as nothing for ever, or the session that owns it
// gone (its shell killed), which leaves a pseudo-terminal open with the
// hang-up signal as the only news. The program ends with the hang-up
// status, also when it was started with the signal ignored (as under
// nohup), instead of waking on that terminal without end or waiting on it
// for ever.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "e2e/e2e_support.h"
#include "tests/pty/pty_session.h"

namespace kvizomat::e2e {
namespace {

using namespace std::chrono_literals;

// Whether a process that is not our child has ended (gone, or a zombie
// nobody has reaped yet).
bool Ended(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string pidText, name, state;
    if (!(stat >> pidText >> name >> state)) {
        return true;
    }
    return state == "Z" || state == "X";
}

bool EndsWithin(pid_t pid, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!Ended(pid)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

struct HangUpCase {
    const char* name;
    const char* shellBefore;  // what the shell does before it becomes the demo
};

void PrintTo(const HangUpCase& c, std::ostream* out) { *out << c.name; }

class TerminalClosed : public ::testing::TestWithParam<HangUpCase> {};

TEST_P(TerminalClosed, EndsTheProgramWithTheHangUpStatus) {
    const HangUpCase& c = GetParam();
    pty::PtyLaunch launch;
    launch.command = {"/bin/sh", "-c", std::string(c.shellBefore) + " exec \"$0\" keys", kConsoleDemo};
    pty::PtySession session(launch);
    ASSERT_TRUE(session.ReadUntilContains("READY")) << session.Output();
    session.HangUp();
    const std::optional<pty::PtyExit> exit = session.WaitForExit();
    ASSERT_TRUE(exit) << "still running after its terminal went away";
    EXPECT_EQ(exit->code, 129);
    EXPECT_EQ(exit->signal, 0);
}

INSTANTIATE_TEST_SUITE_P(BothWays, TerminalClosed,
                         ::testing::Values(HangUpCase{"SignalDelivered", ""},
                                           HangUpCase{"SignalIgnored", "trap '' HUP;"}),
                         [](const auto& row) { return std::string(row.param.name); });

// The shell that owns the terminal is killed while the program, which
// ignores the hang-up signal, waits for keys. The kernel hangs up a real
// terminal whose session leader goes, but not a pseudo-terminal: it only
// sends the hang-up signal to the foreground group, and the program must
// end on it whenever it comes, in a wait or between two.
TEST(TerminalSessionGone, EndsAProgramThatIgnoresTheHangUpSignal) {
    pty::PtyLaunch launch;
    launch.command = {"/bin/sh", "-c", "trap '' HUP; \"$0\" keys </dev/tty & echo \"PID=$!\"; wait", kConsoleDemo};
    pty::PtySession session(launch);
    ASSERT_TRUE(session.ReadUntilContains("READY")) << session.Output();
    const std::size_t at = session.Output().find("PID=");
    ASSERT_NE(at, std::string::npos) << session.Output();
    const pid_t program = static_cast<pid_t>(std::stol(session.Output().substr(at + 4)));
    ASSERT_GT(program, 0);
    session.Signal(SIGKILL);
    ASSERT_TRUE(session.WaitForExit());
    const bool ended = EndsWithin(program, 10s);
    if (!ended) {
        ::kill(program, SIGKILL);
    }
    EXPECT_TRUE(ended) << "still running on a terminal that was hung up";
}

}  // namespace
}  // namespace kvizomat::e2e
