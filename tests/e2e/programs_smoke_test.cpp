// Each program's bond with the terminal, whatever it shows: without a
// terminal it refuses with a message and status 1; in one, Ctrl+C (or its
// own end) always leaves the terminal restored.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "e2e/e2e_support.h"

namespace kvizomat::e2e {
namespace {

struct Program {
    const char* name;
    const char* path;
};
constexpr Program kPrograms[] = {
    {"kvizomat", kGame}, {"setup", kSetup}, {"otazky", kEditor}, {"console_demo", kConsoleDemo}};

TEST(ProgramsSmoke, WithoutATerminalEachRefusesWithStatusOne) {
    TemporaryFolder folder;
    for (const Program& program : kPrograms) {
        const std::string errors = (folder.path() / "errors.txt").string();
        int status = 0;
        const std::string output =
            RunCommand({"/bin/sh", "-c", "\"$0\" </dev/null 2>'" + errors + "' | cat", program.path}, &status);
        std::ifstream errorFile(errors);
        const std::string message{std::istreambuf_iterator<char>(errorFile), {}};
        EXPECT_EQ(output, "") << program.name;
        EXPECT_EQ(message.rfind(std::string(program.name) + ": needs a terminal", 0), 0u)
            << program.name << ": " << message;
        // The pipeline's status is cat's; ask the shell for the program's.
        RunCommand({"/bin/sh", "-c", "\"$0\" </dev/null >/dev/null 2>&1", program.path}, &status);
        EXPECT_EQ(status, 1) << program.name;
    }
}

// libcrypto and libasound are loaded by name when a password is checked or
// the sound device opened; linked, they would be loaded and relocated at
// every start, before the first screen.
TEST(ProgramsSmoke, NoneLinksTheLibrariesItLoadsWhenNeeded) {
    for (const Program& program : kPrograms) {
        int status = 0;
        const std::string dynamic = RunCommand({"readelf", "--dynamic", program.path}, &status);
        ASSERT_EQ(status, 0) << program.name;
        ASSERT_NE(dynamic.find("(NEEDED)"), std::string::npos) << program.name << "\n" << dynamic;
        for (const char* library : {"libcrypto.so", "libasound.so"}) {
            EXPECT_EQ(dynamic.find(library), std::string::npos) << program.name << " links " << library;
        }
    }
}

TEST(ProgramsSmoke, EachEndsWithTheTerminalRestored) {
    for (const Program& program : kPrograms) {
        TemporaryFolder folder;
        Launch launch;
        launch.command = {program.path};
        launch.workingDirectory = folder.path();
        launch.afterExit = "echo; echo AFTER; read line";
        TmuxSession session(launch);
        // Whatever the program does first: show something, or end.
        ASSERT_TRUE(session.WaitUntil([&] {
            return session.Format("#{alternate_on}") == "1" || session.Capture().find("AFTER") != std::string::npos;
        })) << program.name;
        if (session.Capture().find("AFTER") == std::string::npos) {
            session.SendKeys({"C-c"});
        }
        ASSERT_TRUE(session.WaitForText("AFTER")) << program.name << "\n" << session.CaptureAll();
        EXPECT_EQ(session.Format("#{alternate_on},#{cursor_flag},#{keypad_cursor_flag}"), "0,1,0") << program.name;
        session.SendKeys({"Enter"});
        const std::optional<ExitStatus> status = session.WaitForExit();
        ASSERT_TRUE(status) << program.name;
        // Its own end or Ctrl+C's, not a crash (SIGSEGV, SIGABRT).
        EXPECT_TRUE(status->code < 128 || status->code == 130) << program.name << ": " << status->code;
    }
}

}  // namespace
}  // namespace kvizomat::e2e
