// Signals from outside on a real terminal: the ones that end a program end
// it at any moment (here: blocked in an open outside its waits) with the
// terminal restored and 128 + the signal's number; the others restore the
// terminal and end the program as they would have; a stop from job control
// gives the shell its terminal and, on continuing, the program's modes and
// screen back, the arrow keys included. And a byte that is not UTF-8 typed
// among the keys is dropped without taking the next key along.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include <sys/stat.h>

#include "e2e/e2e_support.h"

namespace kvizomat::e2e {
namespace {

struct SignalCase {
    const char* name;
    int signal;
    int status;    // the status the shell sees
    int killedBy;  // the signal that ended it, 0 for an exit
};

void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.name; }

class SignalEnd : public ::testing::TestWithParam<SignalCase> {};

// The demo blocks in the open of a FIFO that nobody writes, outside any wait
// of the console, the way a program used to hang on a FIFO data file.
TEST_P(SignalEnd, EndsTheProgramAtAnyMomentWithTheTerminalRestored) {
    const SignalCase& c = GetParam();
    TemporaryFolder folder;
    ASSERT_EQ(::mkfifo((folder.path() / "stuck").c_str(), 0600), 0);
    Launch launch = DemoScene("blocked");
    launch.workingDirectory = folder.path();
    launch.afterExit = kShowModes;
    // A sanitizer's own report of a crash signal is not what is tested here.
    launch.environment = {"ASAN_OPTIONS=handle_segv=0:handle_sigbus=0:handle_sigfpe=0:detect_leaks=0"};
    TmuxSession session(launch);
    ASSERT_TRUE(session.WaitForText("BLOCKED")) << session.Capture();
    session.Signal(c.signal);
    ASSERT_TRUE(session.WaitForText("DONE")) << session.CaptureAll();
    ExpectTerminalRestored(session);
    session.SendKeys({"Enter"});
    const std::optional<ExitStatus> status = session.WaitForExit();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->code, c.status);
    EXPECT_EQ(status->signal, c.killedBy);
}

INSTANTIATE_TEST_SUITE_P(
    EverySignal, SignalEnd,
    ::testing::Values(
        SignalCase{"Terminate", SIGTERM, 143, 0}, SignalCase{"HangUp", SIGHUP, 129, 0},
        SignalCase{"Interrupt", SIGINT, 130, 0}, SignalCase{"Quit", SIGQUIT, 128 + SIGQUIT, SIGQUIT},
        SignalCase{"User1", SIGUSR1, 128 + SIGUSR1, SIGUSR1}, SignalCase{"User2", SIGUSR2, 128 + SIGUSR2, SIGUSR2},
        SignalCase{"Segfault", SIGSEGV, 128 + SIGSEGV, SIGSEGV}, SignalCase{"BusError", SIGBUS, 128 + SIGBUS, SIGBUS},
        SignalCase{"FloatingPoint", SIGFPE, 128 + SIGFPE, SIGFPE}, SignalCase{"Illegal", SIGILL, 128 + SIGILL, SIGILL},
        SignalCase{"Abort", SIGABRT, 128 + SIGABRT, SIGABRT}, SignalCase{"CpuTime", SIGXCPU, 128 + SIGXCPU, SIGXCPU}),
    [](const ::testing::TestParamInfo<SignalCase>& param) { return std::string(param.param.name); });

// The one child of a process, read from the kernel; 0 when there is none.
int ChildOf(int pid) {
    std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    int child = 0;
    children >> child;
    return child;
}

// A winner's record on a disk with room for part of it (a file-size limit:
// the signal it raises would kill the program between the part and its
// rollback): the file keeps its length, and the program ends with EFBIG.
TEST(FullDisk, AnAppendCutShortIsTakenBackAndEndsWithTheError) {
    TemporaryFolder folder;
    const std::string before = "H" + std::string(19, 'z') + "#";
    std::ofstream(folder.path() / "kvizomat.lhm", std::ios::binary) << before;
    Launch launch = DemoScene("append");
    launch.command.insert(launch.command.begin(), {"prlimit", "--fsize=4096"});
    launch.workingDirectory = folder.path();
    TmuxSession session(launch);
    ASSERT_TRUE(session.WaitForText("READY")) << session.Capture();
    session.SendKeys({"x"});
    const std::optional<ExitStatus> status = session.WaitForExit();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->code, EFBIG);
    const std::string line =
        "console_demo: " + (folder.path() / "kvizomat.lhm").string() + ": File too large (error 27)";
    EXPECT_NE(session.CaptureAllJoined().find(line), std::string::npos) << session.CaptureAllJoined();
    std::ifstream in(folder.path() / "kvizomat.lhm", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
}

// A job-control stop from outside (SIGTSTP) under an interactive shell, and
// "fg": while stopped the terminal is the shell's (normal screen, keypad
// off, line mode); on going on the program's screen is drawn again and Down
// still arrives as Down.
TEST(JobControl, AStopAndAContinueKeepTheArrowKeys) {
    Launch launch;
    launch.command = {"bash", "--norc", "--noprofile", "-i"};
    launch.environment = {"PS1=SHELL> "};
    TmuxSession session(launch);
    ASSERT_TRUE(session.WaitForText("SHELL>")) << session.Capture();
    session.SendText(std::string(kConsoleDemo) + " keys");
    session.SendKeys({"Enter"});
    ASSERT_TRUE(session.WaitForText("READY")) << session.Capture();
    session.SendKeys({"Down"});
    ASSERT_TRUE(session.WaitForText("[0:80]")) << session.Capture();
    const int program = ChildOf(session.ProgramPid());
    ASSERT_GT(program, 0);

    ::kill(program, SIGTSTP);
    ASSERT_TRUE(session.WaitForText("Stopped")) << session.Capture();
    EXPECT_EQ(session.Format("#{alternate_on},#{keypad_cursor_flag},#{keypad_flag},#{cursor_flag}"), "0,0,0,1");
    // Neither line mode nor echo is off in the shell.
    session.SendText("echo OFF=$(stty -a | tr ' ;' '\\n\\n' | grep -c -x -e -icanon -e -echo)");
    session.SendKeys({"Enter"});
    EXPECT_TRUE(session.WaitForText("OFF=0")) << session.Capture();

    session.SendText("fg");
    session.SendKeys({"Enter"});
    ASSERT_TRUE(session.WaitForText("[0:80]")) << "the screen is drawn again:\n" << session.Capture();
    EXPECT_EQ(session.Format("#{alternate_on},#{keypad_cursor_flag}"), "1,1");
    session.SendKeys({"Down", "Up", "x"});
    ASSERT_TRUE(session.WaitForText("[0:80][0:80][0:72][120]")) << session.Capture();

    session.SendKeys({"C-e"});
    ASSERT_TRUE(session.WaitUntil([&] { return session.Format("#{alternate_on}") == "0"; })) << session.Capture();
    session.SendText("exit");
    session.SendKeys({"Enter"});
    ASSERT_TRUE(session.WaitForExit());
}

// A stop the program cannot see (SIGSTOP), during which someone sets the
// terminal back to line mode with echo and turns the keypad's application
// mode off, as a shell would: the continue brings the program's modes back.
TEST(JobControl, AContinueAfterAnUnseenStopRestoresTheModes) {
    TmuxSession session(DemoScene("keys"));
    ASSERT_TRUE(session.WaitForText("READY")) << session.Capture();
    const int program = session.ProgramPid();
    const std::string tty = session.Format("#{pane_tty}");
    ::kill(program, SIGSTOP);
    ASSERT_TRUE(session.WaitUntil([&] {
        std::ifstream status("/proc/" + std::to_string(program) + "/stat");
        std::string pid, name, state;
        status >> pid >> name >> state;
        return state == "T";
    }));
    int stty = 0;
    RunCommand({"sh", "-c", "stty sane < " + tty + " && printf '\\033[?1l\\033>' > " + tty}, &stty);
    ASSERT_EQ(stty, 0);
    ASSERT_TRUE(session.WaitUntil([&] { return session.Format("#{keypad_cursor_flag}") == "0"; }));
    ::kill(program, SIGCONT);
    ASSERT_TRUE(session.WaitUntil([&] { return session.Format("#{keypad_cursor_flag}") == "1"; })) << session.Capture();
    session.SendKeys({"Down", "a"});
    ASSERT_TRUE(session.WaitForText("[0:80][97]")) << session.Capture();
    session.SendKeys({"C-e"});
    const std::optional<ExitStatus> status = session.WaitForExit();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->code, 0);
}

// The bytes of an invalid UTF-8 sequence typed before Enter: dropped, and
// the Enter after them still arrives.
TEST(TypedBytes, AnInvalidByteNeverSwallowsTheNextKey) {
    TmuxSession session(DemoScene("keys"));
    ASSERT_TRUE(session.WaitForText("READY")) << session.Capture();
    session.SendBytes("\xFF\r");
    session.SendBytes("\xC5\r");
    session.SendBytes(
        "a\x80"
        "b\xC5\xBE");
    ASSERT_TRUE(session.WaitForText("[13][13][97][98][167]")) << session.Capture();
}

}  // namespace
}  // namespace kvizomat::e2e
