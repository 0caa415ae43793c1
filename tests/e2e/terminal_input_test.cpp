// Keys at a real terminal through tmux: every extended key as 0 and its
// scan code, Enter and Backspace in their forms, control keys that a
// terminal would otherwise take for itself, Slovak letters, a prompt Esc
// that never merges with what follows, and keys typed during a delay.
#include <gtest/gtest.h>

#include <chrono>

#include "e2e/e2e_support.h"

namespace kvizomat::e2e {
namespace {

// The key log of the demo's keys scene, all its rows joined (it wraps).
std::string KeyLog(TmuxSession& session) {
    const StyledCapture screen = session.CaptureStyled();
    std::string log;
    for (int row = 4; row < 25; ++row) {
        log += screen.RowText(row);
    }
    return log;
}

TEST(TerminalInput, EveryKeyArrivesAsItsDosCode) {
    struct Case {
        const char* key;  // tmux key name
        const char* logged;
    };
    const Case cases[] = {
        {"F1", "[0:59]"},    {"F2", "[0:60]"},    {"F3", "[0:61]"},     {"F4", "[0:62]"},
        {"F5", "[0:63]"},    {"F6", "[0:64]"},    {"F7", "[0:65]"},     {"F8", "[0:66]"},
        {"F9", "[0:67]"},    {"F10", "[0:68]"},   {"F11", "[0:133]"},   {"F12", "[0:134]"},
        {"Up", "[0:72]"},    {"Down", "[0:80]"},  {"Left", "[0:75]"},   {"Right", "[0:77]"},
        {"Home", "[0:71]"},  {"End", "[0:79]"},   {"PPage", "[0:73]"},  {"NPage", "[0:81]"},
        {"IC", "[0:82]"},    {"DC", "[0:83]"},    {"BTab", "[0:15]"},   {"S-F1", "[0:84]"},
        {"Enter", "[13]"},   {"C-m", "[13]"},     {"C-j", "[13]"},      {"BSpace", "[8]"},
        {"C-h", "[8]"},      {"Tab", "[9]"},      {"C-q", "[17]"},      {"C-s", "[19]"},
        {"Escape", "[27]"},  {"a", "[97]"},       {"Z", "[90]"},
    };
    TmuxSession session(DemoScene("keys"));
    ASSERT_TRUE(session.WaitForText("READY")) << session.Capture();
    std::string expected;
    for (const Case& c : cases) {
        session.SendKeys({c.key});
        expected += c.logged;
        session.WaitUntil([&] { return KeyLog(session).size() >= expected.size(); });
        ASSERT_EQ(KeyLog(session), expected) << "key " << c.key;
    }
}

TEST(TerminalInput, SlovakLettersArriveAsTheirCp852Codes) {
    TmuxSession session(DemoScene("keys"));
    ASSERT_TRUE(session.WaitForText("READY")) << session.Capture();
    session.SendText("žĽôä€x");  // the euro sign has no CP852 code
    ASSERT_TRUE(session.WaitForText("[120]")) << session.Capture();
    EXPECT_EQ(KeyLog(session), "[167][149][147][132][120]");
}

TEST(TerminalInput, EscAloneArrivesPromptlyAndAloneIsNoArrowStart) {
    TmuxSession session(DemoScene("keys"));
    ASSERT_TRUE(session.WaitForText("READY")) << session.Capture();
    const auto sent = std::chrono::steady_clock::now();
    session.SendKeys({"Escape"});
    ASSERT_TRUE(session.WaitForText("[27]")) << session.Capture();
    // A terminal library's default wait for the rest of a sequence is a
    // whole second.
    EXPECT_LT(std::chrono::steady_clock::now() - sent, 500ms);
    // What is typed after it is ordinary keys, not the rest of an arrow.
    session.SendText("[A");
    ASSERT_TRUE(session.WaitForText("[65]")) << session.Capture();
    EXPECT_EQ(KeyLog(session), "[27][91][65]");
}

TEST(TerminalInput, KeysTypedDuringADelayWaitInOrder) {
    TmuxSession session(DemoScene("delay"));
    ASSERT_TRUE(session.WaitForText("WAITING")) << session.Capture();
    session.SendText("ab");
    session.SendKeys({"Up"});
    session.SendText("ž");
    ASSERT_TRUE(session.WaitForText("READY")) << session.Capture();
    ASSERT_TRUE(session.WaitForText("[167]")) << session.Capture();
    EXPECT_EQ(KeyLog(session), "[97][98][0:72][167]");
}

TEST(TerminalInput, CtrlCEndsTheProgramWithStatus130) {
    TmuxSession session(DemoScene("keys"));
    ASSERT_TRUE(session.WaitForText("READY")) << session.Capture();
    session.SendKeys({"C-c"});
    const std::optional<ExitStatus> status = session.WaitForExit();
    ASSERT_TRUE(status) << session.Capture();
    EXPECT_EQ(status->code, 130);
}

}  // namespace
}  // namespace kvizomat::e2e
