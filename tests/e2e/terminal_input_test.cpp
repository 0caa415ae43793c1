// Keys at a real terminal through tmux: every extended key as 0 and its
// scan code, Enter and Backspace in their forms, control keys that a
// terminal would otherwise take for itself, Slovak letters, a prompt Esc
// that never merges with what follows, and keys typed during a delay.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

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
        {"F1", "[0:59]"},    {"F2", "[0:60]"},   {"F3", "[0:61]"},   {"F4", "[0:62]"},    {"F5", "[0:63]"},
        {"F6", "[0:64]"},    {"F7", "[0:65]"},   {"F8", "[0:66]"},   {"F9", "[0:67]"},    {"F10", "[0:68]"},
        {"F11", "[0:133]"},  {"F12", "[0:134]"}, {"Up", "[0:72]"},   {"Down", "[0:80]"},  {"Left", "[0:75]"},
        {"Right", "[0:77]"}, {"Home", "[0:71]"}, {"End", "[0:79]"},  {"PPage", "[0:73]"}, {"NPage", "[0:81]"},
        {"IC", "[0:82]"},    {"DC", "[0:83]"},   {"BTab", "[0:15]"}, {"S-F1", "[0:84]"},  {"Enter", "[13]"},
        {"C-m", "[13]"},     {"C-j", "[13]"},    {"BSpace", "[8]"},  {"C-h", "[8]"},      {"Tab", "[9]"},
        {"C-q", "[17]"},     {"C-s", "[19]"},    {"Escape", "[27]"}, {"a", "[97]"},       {"Z", "[90]"},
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

// A terminal that ignores the switch to the keypad's application mode (or
// a relay between that drops it) sends the cursor keys' normal form; other
// terminals send forms of their own. None of them may read as Esc.
TEST(TerminalInput, TheOtherFormsOfTheKeysArriveAsTheKeys) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* logged;
    };
    const Case cases[] = {
        {"Up, normal mode", "\x1b[A", "[0:72]"},
        {"Down, normal mode", "\x1b[B", "[0:80]"},
        {"Right, normal mode", "\x1b[C", "[0:77]"},
        {"Left, normal mode", "\x1b[D", "[0:75]"},
        {"Home, normal mode", "\x1b[H", "[0:71]"},
        {"End, normal mode", "\x1b[F", "[0:79]"},
        {"Up, application mode", "\x1bOA", "[0:72]"},
        {"Shift+Down, xterm", "\x1b[1;2B", "[0:80]"},
        {"F1, rxvt", "\x1b[11~", "[0:59]"},
        {"F1, Linux console", "\x1b[[A", "[0:59]"},
        {"Home, rxvt", "\x1b[7~", "[0:71]"},
        {"Ctrl+F1, xterm", "\x1b[1;5P", "[0:94]"},
        {"Alt+F1, dropped whole", "\x1b[1;3Pa", "[97]"},
        {"Ctrl+Up, dropped whole", "\x1b[1;5Aa", "[97]"},
    };
    TmuxSession session(DemoScene("keys"));
    ASSERT_TRUE(session.WaitForText("READY")) << session.Capture();
    std::string expected;
    for (const Case& c : cases) {
        session.SendBytes(c.bytes);
        expected += c.logged;
        session.WaitUntil([&] { return KeyLog(session).size() >= expected.size(); });
        ASSERT_EQ(KeyLog(session), expected) << c.name;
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
