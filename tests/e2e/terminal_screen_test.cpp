// The screen on a real terminal through tmux: DOS colours on 16- and
// 8-colour terminals, blinking text, every CP852 glyph, the 40-column
// mode, the cursor, and resizing to larger and smaller terminals.
#include <gtest/gtest.h>

#include "common/console/cp852.h"
#include "e2e/e2e_support.h"

namespace kvizomat::e2e {
namespace {

// DOS 0..7 as ANSI numbers: black, blue, green, cyan, red, magenta, brown, light grey.
constexpr int kAnsiOfDos[8] = {0, 4, 2, 6, 1, 5, 3, 7};

TEST(TerminalScreen, EveryDosColourOnASixteenColourTerminal) {
    TmuxSession session(DemoScene("colours"));
    ASSERT_TRUE(session.WaitForText("READY")) << session.Capture();
    const StyledCapture screen = session.CaptureStyled();
    for (int background = 0; background < 8; ++background) {
        for (int foreground = 0; foreground < 16; ++foreground) {
            const StyledCell& cell = screen.At(2 * foreground + 1, background + 1);
            const int expected = kAnsiOfDos[foreground % 8] + (foreground >= 8 ? 8 : 0);
            EXPECT_EQ(cell.glyph, U'X') << "fg=" << foreground << " bg=" << background;
            EXPECT_EQ(cell.foreground, expected) << "fg=" << foreground << " bg=" << background;
            EXPECT_EQ(cell.background, kAnsiOfDos[background]) << "fg=" << foreground << " bg=" << background;
            EXPECT_FALSE(cell.bold) << "fg=" << foreground << " bg=" << background;
            EXPECT_FALSE(cell.blink) << "fg=" << foreground << " bg=" << background;
        }
    }
    struct Blinking {
        int column;
        int ansi;
    };
    // 130 blinking green, 143 blinking white, 20 blinking red.
    for (const Blinking& c : {Blinking{1, 2}, Blinking{3, 15}, Blinking{5, 1}}) {
        const StyledCell& cell = screen.At(c.column, 10);
        EXPECT_TRUE(cell.blink) << "column " << c.column;
        EXPECT_EQ(cell.foreground, c.ansi) << "column " << c.column;
    }
    EXPECT_FALSE(screen.At(1, 12).blink);
}

TEST(TerminalScreen, BrightColoursAreBoldOnAnEightColourTerminal) {
    Launch launch = DemoScene("colours");
    launch.terminal = "screen";  // 8 colours, 64 pairs
    TmuxSession session(launch);
    ASSERT_TRUE(session.WaitForText("READY")) << session.Capture();
    const StyledCapture screen = session.CaptureStyled();
    for (int background = 0; background < 8; ++background) {
        for (int foreground = 0; foreground < 16; ++foreground) {
            const StyledCell& cell = screen.At(2 * foreground + 1, background + 1);
            EXPECT_EQ(cell.foreground, kAnsiOfDos[foreground % 8]) << "fg=" << foreground << " bg=" << background;
            EXPECT_EQ(cell.background, kAnsiOfDos[background]) << "fg=" << foreground << " bg=" << background;
            EXPECT_EQ(cell.bold, foreground >= 8) << "fg=" << foreground << " bg=" << background;
        }
    }
}

TEST(TerminalScreen, WithoutColoursBrightIsBoldAndABackgroundReverse) {
    Launch launch = DemoScene("colours");
    launch.terminal = "vt100";
    TmuxSession session(launch);
    ASSERT_TRUE(session.WaitForText("READY")) << session.Capture();
    const StyledCapture screen = session.CaptureStyled();
    for (int background = 0; background < 8; ++background) {
        for (int foreground = 0; foreground < 16; ++foreground) {
            const StyledCell& cell = screen.At(2 * foreground + 1, background + 1);
            EXPECT_EQ(cell.bold, foreground >= 8) << "fg=" << foreground << " bg=" << background;
            EXPECT_EQ(cell.reverse, background != 0) << "fg=" << foreground << " bg=" << background;
        }
    }
}

// A session whose locale is not UTF-8 (LANG unset, or C) still shows the
// glyphs and reads Slovak letters.
TEST(TerminalScreen, GlyphsAndLettersWithoutAUtf8Locale) {
    for (const char* language : {"LANG=C", "LANG="}) {
        Launch launch = DemoScene("keys");
        launch.environment = {language, "LC_ALL=", "LC_CTYPE="};
        TmuxSession session(launch);
        ASSERT_TRUE(session.WaitForText("READY")) << language << "\n" << session.Capture();
        session.SendText("žô");
        ASSERT_TRUE(session.WaitForText("[167][147]")) << language << "\n" << session.Capture();
        session.SendKeys({"C-e"});
        ASSERT_TRUE(session.WaitForExit()) << language;
        Launch glyphs = DemoScene("glyphs");
        glyphs.environment = launch.environment;
        TmuxSession shown(glyphs);
        ASSERT_TRUE(shown.WaitForText("READY")) << language << "\n" << shown.Capture();
        const StyledCapture screen = shown.CaptureStyled();
        for (const int code : {0xC9, 0xB0, 0xA7, 0x95, 0x01}) {
            EXPECT_EQ(static_cast<std::uint32_t>(screen.At(code % 32 + 1, code / 32 + 1).glyph),
                      static_cast<std::uint32_t>(kCp852ToUnicode[code]))
                << language << " code " << code;
        }
    }
}

TEST(TerminalScreen, EveryCodeShowsItsCp852Glyph) {
    TmuxSession session(DemoScene("glyphs"));
    ASSERT_TRUE(session.WaitForText("READY")) << session.Capture();
    const StyledCapture screen = session.CaptureStyled();
    for (int code = 0; code < 256; ++code) {
        const bool control = code == 7 || code == 8 || code == 10 || code == 13;
        const char32_t expected = control ? U'.' : kCp852ToUnicode[code];
        EXPECT_EQ(static_cast<std::uint32_t>(screen.At(code % 32 + 1, code / 32 + 1).glyph),
                  static_cast<std::uint32_t>(expected))
            << "code " << code;
    }
}

TEST(TerminalScreen, FortyColumnCellsAreTwoColumnsWide) {
    TmuxSession session(DemoScene("forty"));
    ASSERT_TRUE(session.WaitForText("R E A D Y")) << session.Capture();
    const StyledCapture screen = session.CaptureStyled();
    EXPECT_EQ(screen.RowText(1), "A h o j");
    for (int column = 1; column <= 8; ++column) {
        // Both halves of a cell carry its colours.
        EXPECT_EQ(screen.At(column, 1).foreground, 11) << "column " << column;
        EXPECT_EQ(screen.At(column, 1).background, 4) << "column " << column;
    }
    EXPECT_EQ(screen.At(77, 25).glyph, U'Z');  // cell 39
    // The cleared screen is green to its last terminal cell.
    for (const int column : {1, 2, 79, 80}) {
        EXPECT_EQ(screen.At(column, 25).background, 2) << "column " << column;
        EXPECT_EQ(screen.At(column, 24).background, 2) << "column " << column;
    }
    // The cursor stands at cell 5 of row 3: terminal column 9.
    EXPECT_EQ(session.Format("#{cursor_x},#{cursor_y}"), "8,2");
}

TEST(TerminalScreen, TheCursorStandsWhereTheModelHasIt) {
    TmuxSession session(DemoScene("keys"));
    ASSERT_TRUE(session.WaitForText("READY")) << session.Capture();
    EXPECT_EQ(session.Format("#{cursor_x},#{cursor_y},#{cursor_flag}"), "0,3,1");
    session.SendText("ab");
    ASSERT_TRUE(session.WaitForText("[97][98]")) << session.Capture();
    EXPECT_EQ(session.Format("#{cursor_x},#{cursor_y}"), "8,3");
}

TEST(TerminalScreen, ALargerTerminalShowsTheScreenCentred) {
    Launch launch = DemoScene("keys");
    launch.columns = 100;
    launch.rows = 30;
    TmuxSession session(launch);
    ASSERT_TRUE(session.WaitForText("READY")) << session.Capture();
    const StyledCapture screen = session.CaptureStyled();
    EXPECT_EQ(screen.RowText(4), std::string(10, ' ') + "READY");
    EXPECT_EQ(screen.RowText(3), std::string(88, ' ') + "TR");
    EXPECT_EQ(screen.RowText(27), std::string(10, ' ') + "BL");
}

TEST(TerminalScreen, ResizingLosesNothingAndShowsANoticeWhenTooSmall) {
    TmuxSession session(DemoScene("keys"));
    ASSERT_TRUE(session.WaitForText("READY")) << session.Capture();
    session.SendText("a");
    ASSERT_TRUE(session.WaitForText("[97]")) << session.Capture();

    session.Resize(100, 30);
    ASSERT_TRUE(session.WaitForText(std::string(10, ' ') + "READY")) << session.Capture();

    session.Resize(60, 20);
    ASSERT_TRUE(session.WaitForText("80×25")) << session.Capture();
    EXPECT_EQ(session.Capture().find("READY"), std::string::npos) << session.Capture();
    session.SendText("b");  // typed while the notice shows

    session.Resize(80, 25);
    ASSERT_TRUE(session.WaitForText("[97][98]")) << session.Capture();
    const StyledCapture screen = session.CaptureStyled();
    EXPECT_EQ(screen.RowText(1), std::string(78, ' ') + "TR");
    EXPECT_EQ(screen.RowText(2), "READY");
    EXPECT_EQ(screen.RowText(4), "[97][98]");
    EXPECT_EQ(screen.RowText(25), "BL");
    EXPECT_EQ(session.Capture().find("80×25"), std::string::npos);
}

}  // namespace
}  // namespace kvizomat::e2e
