// The tones announced to the terminal (KVIZOMAT_TONES=osc), read from the
// raw output as a terminal emulator receives it: every stretch of sound in
// order, with its exact length, sent when it starts and after the screen
// drawn before it, a run in one message and its cut where the end
// interrupts it, and the 40-column mode when it comes; without the
// variable nothing of the kind is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "tests/pty/pty_session.h"

namespace kvizomat::e2e {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

struct Announced {
    int hertz;
    int ms;
    std::size_t offset;  // where in the output it began
    friend bool operator==(const Announced& a, const Announced& b) { return a.hertz == b.hertz && a.ms == b.ms; }
};

void PrintTo(const Announced& a, std::ostream* out) { *out << a.hertz << " Hz " << a.ms << " ms"; }

std::vector<Announced> AnnouncementsIn(const std::string& output) {
    static const std::regex kOsc("\x1b\\]7717;([0-9]+);([0-9]+)\x1b\\\\");
    std::vector<Announced> found;
    for (std::sregex_iterator it(output.begin(), output.end(), kOsc), end; it != end; ++it) {
        found.push_back({std::stoi((*it)[1]), std::stoi((*it)[2]), static_cast<std::size_t>(it->position())});
    }
    return found;
}

pty::PtyLaunch Scene(const std::string& scene, const std::filesystem::path& folder, bool announce) {
    // A sound device that keeps nothing, so the plain run stays silent here.
    std::ofstream(folder / "asound.conf") << "pcm.!default { type null }\n";
    pty::PtyLaunch launch;
    launch.command = {kConsoleDemo, scene};
    launch.workingDirectory = folder;
    launch.environment = {"ALSA_CONFIG_PATH=" + (folder / "asound.conf").string()};
    if (announce) {
        launch.environment.push_back("KVIZOMAT_TONES=osc");
    }
    return launch;
}

TEST(TerminalToneAnnouncement, EveryToneAndSilenceInOrderWithItsLengthWhenItStarts) {
    TemporaryFolder folder;
    pty::PtySession session(Scene("tone", folder.path(), true));
    const std::string last = "\x1b]7717;0;100\x1b\\";
    ASSERT_TRUE(session.ReadUntilContains("\x1b]7717;1000;500\x1b\\")) << session.Output();
    const Clock::time_point first = Clock::now();
    ASSERT_TRUE(session.ReadUntilContains("\x1b]7717;500;100\x1b\\")) << session.Output();
    const auto apart = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - first);
    const std::optional<pty::PtyExit> exit = session.WaitForExit();
    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->code, 0);

    const std::vector<Announced> announced = AnnouncementsIn(session.Output());
    const std::vector<Announced> expected = {{1000, 500, 0}, {0, 200, 0},   {2000, 7, 0}, {0, 200, 0},
                                             {896, 200, 0},  {500, 100, 0}, {0, 100, 0}};
    EXPECT_EQ(announced, expected);
    ASSERT_FALSE(announced.empty());
    // The screen with READY was sent before the first tone.
    const std::size_t ready = session.Output().find("READY");
    ASSERT_NE(ready, std::string::npos);
    EXPECT_LT(ready, announced.front().offset);
    // The last tone starts 500 + 200 + 7 + 200 + 1500 ms after the first:
    // sent when it starts, not when it ends (sent at their ends, the two
    // would be 2000 ms apart). The reader may take the first in a little
    // after it was sent, which shortens what it measures, so the lower
    // bound allows that much and no more.
    constexpr auto kReadLag = 50ms;
    EXPECT_GE(apart, 2400ms - kReadLag);
    EXPECT_LT(apart, 2400ms + 300ms);
}

TEST(TerminalToneAnnouncement, AToneThroughAKeyWaitIsOpenUntilTheKeyStopsIt) {
    TemporaryFolder folder;
    pty::PtySession session(Scene("hum", folder.path(), true));
    ASSERT_TRUE(session.ReadUntilContains("\x1b]7717;440;0\x1b\\")) << session.Output();
    EXPECT_NE(session.Output().find("READY"), std::string::npos);
    EXPECT_EQ(AnnouncementsIn(session.Output()).size(), 1u);
    session.Send("x");
    const std::optional<pty::PtyExit> exit = session.WaitForExit();
    ASSERT_TRUE(exit);
    EXPECT_EQ(AnnouncementsIn(session.Output()), (std::vector<Announced>{{440, 0, 0}, {0, 0, 0}}));
}

// A run is announced whole when it starts, before the frames of its later
// notes, and played through it is never cut.
TEST(TerminalToneAnnouncement, ARunIsOneMessageSentAtItsStart) {
    TemporaryFolder folder;
    pty::PtySession session(Scene("run", folder.path(), true));
    const std::optional<pty::PtyExit> exit = session.WaitForExit();
    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->code, 0);
    const std::string& output = session.Output();
    const std::string run = "\x1b]7717;*40;1000;7;0;8\x1b\\";
    const std::size_t sent = output.find(run);
    ASSERT_NE(sent, std::string::npos) << output;
    EXPECT_LT(output.find("READY"), sent);
    // The first note's frame went before it, the other 39 after it (and
    // before the screen is left, after which the last one is printed).
    const std::size_t left = output.find("\x1b[?1049l", sent);
    ASSERT_NE(left, std::string::npos) << output;
    const auto at = [&](std::size_t offset) { return output.begin() + static_cast<std::ptrdiff_t>(offset); };
    EXPECT_EQ(std::count(output.begin(), at(sent), 'o'), 1);
    EXPECT_EQ(std::count(at(sent), at(left), 'o'), 39);
    // Nothing else of the kind: no stretch of its own, no cut.
    EXPECT_EQ(output.find("\x1b]7717"), sent);
    EXPECT_EQ(output.find("\x1b]7717", sent + 1), std::string::npos);
}

// Ctrl+C inside a run ends the program; the terminal is told to cut the
// run where it was, so that it plays none of what was still to come.
TEST(TerminalToneAnnouncement, ARunTheEndInterruptsIsCutWhereItWas) {
    TemporaryFolder folder;
    pty::PtySession session(Scene("run", folder.path(), true));
    const std::string run = "\x1b]7717;*40;1000;7;0;8\x1b\\";
    ASSERT_TRUE(session.ReadUntilContains(run)) << session.Output();
    const Clock::time_point read = Clock::now();
    std::this_thread::sleep_for(100ms);
    const auto sentAfter = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - read);
    session.Send("\x03");
    const std::optional<pty::PtyExit> exit = session.WaitForExit();
    const auto endedAfter = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - read);
    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->code, 130);
    static const std::regex kCut("\x1b\\]7717;-;([0-9]+)\x1b\\\\");
    const std::string& output = session.Output();
    std::smatch cut;
    ASSERT_TRUE(std::regex_search(output, cut, kCut)) << output;
    EXPECT_GT(static_cast<std::size_t>(cut.position()), output.find(run));
    // The run started before it was read and the key came after it was
    // sent: the point reached is at least the time between the two, and
    // at most the time until the end, and short of the run's 600 ms.
    const int at = std::stoi(cut[1]);
    EXPECT_GE(at, sentAfter.count());
    EXPECT_LE(at, endedAfter.count() + 50);
    EXPECT_LT(at, 600);
}

// The text mode goes with the tones: told before the first 40-column
// frame, and the 80-column mode again when the program ends in 40.
TEST(TerminalToneAnnouncement, TheFortyColumnModeIsToldBeforeItsScreenAndUndoneAtTheEnd) {
    TemporaryFolder folder;
    pty::PtySession session(Scene("forty", folder.path(), true));
    ASSERT_TRUE(session.ReadUntilContains("R E A D Y")) << session.Output();
    session.Send("x");
    ASSERT_TRUE(session.WaitForExit());
    const std::string& output = session.Output();
    const std::size_t to40 = output.find("\x1b]7718;40\x1b\\");
    ASSERT_NE(to40, std::string::npos) << output;
    EXPECT_LT(to40, output.find("A h o j"));
    EXPECT_EQ(output.find("\x1b]7718", to40 + 1), output.find("\x1b]7718;80\x1b\\"));
    EXPECT_GT(output.find("\x1b]7718;80\x1b\\"), output.find("R E A D Y"));
}

TEST(TerminalToneAnnouncement, WithoutTheVariableNothingIsAnnounced) {
    TemporaryFolder folder;
    pty::PtySession session(Scene("tone", folder.path(), false));
    const std::optional<pty::PtyExit> exit = session.WaitForExit();
    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->code, 0);
    EXPECT_NE(session.Output().find("READY"), std::string::npos);
    EXPECT_EQ(session.Output().find("\x1b]7717"), std::string::npos);
    pty::PtySession forty(Scene("forty", folder.path(), false));
    ASSERT_TRUE(forty.ReadUntilContains("R E A D Y")) << forty.Output();
    forty.Send("x");
    ASSERT_TRUE(forty.WaitForExit());
    EXPECT_EQ(forty.Output().find("\x1b]7718"), std::string::npos);
}

}  // namespace
}  // namespace kvizomat::e2e
