// The screen model's DOS semantics: wrapping, scrolling inside a window,
// clearing, cursor moves, control codes, colour reduction, mode switches.
#include <gtest/gtest.h>

#include "common/console/screen.h"

namespace kvizomat {
namespace {

TEST(ScreenColors, ReduceAnyIntegerAsDosDoes) {
    struct Case {
        int color;
        std::uint8_t foreground;
        bool blink;
    };
    const Case cases[] = {
        {0, 0, false},   {7, 7, false},   {15, 15, false}, {16, 0, true},   {130, 2, true},
        {143, 15, true}, {255, 15, true}, {-1, 15, false}, {-16, 0, false}, {32767, 15, true},
    };
    for (const Case& c : cases) {
        const Attribute attribute = WithTextColor(kNormalAttribute, c.color);
        EXPECT_EQ(attribute.foreground, c.foreground) << "color " << c.color;
        EXPECT_EQ(attribute.blink, c.blink) << "color " << c.color;
    }
    struct BackgroundCase {
        int color;
        std::uint8_t background;
    };
    const BackgroundCase backgrounds[] = {{0, 0}, {7, 7}, {8, 0}, {12, 4}, {-1, 7}, {-32768, 0}};
    for (const BackgroundCase& c : backgrounds) {
        EXPECT_EQ(WithBackground(kNormalAttribute, c.color).background, c.background) << "color " << c.color;
    }
}

TEST(ScreenWrite, WrapsAtTheRightEdgeOntoTheNextRow) {
    Screen screen;
    screen.MoveCursor(78, 3);
    screen.Write("abcde");
    EXPECT_EQ(screen.RowText(3), std::string(77, ' ') + "abc");
    EXPECT_EQ(screen.RowText(4), "de");
    EXPECT_EQ(screen.CursorColumn(), 3);
    EXPECT_EQ(screen.CursorRow(), 4);
}

TEST(ScreenWrite, TheLastCellOfTheScreenScrollsItUp) {
    Screen screen;
    screen.Write("top");
    screen.MoveCursor(80, 25);
    screen.Write("x");
    EXPECT_EQ(screen.RowText(1), "");
    EXPECT_EQ(screen.RowText(24), std::string(79, ' ') + "x");
    EXPECT_EQ(screen.CursorRow(), 25);
    EXPECT_EQ(screen.CursorColumn(), 1);
}

TEST(ScreenWrite, ControlCodesMoveTheCursorAndWriteNothing) {
    struct Case {
        const char* bytes;
        const char* row1;
        const char* row2;
        int column;
        int row;
    };
    const Case cases[] = {
        {"ab\rc", "cb", "", 2, 1},          // carriage return to the first column
        {"ab\nc", "ab", "  c", 4, 2},       // line feed keeps the column
        {"ab\r\nc", "ab", "c", 2, 2},       // a line break
        {"ab\bc", "ac", "", 3, 1},          // backspace then overwrite
        {"\b\ba", "a", "", 2, 1},           // backspace stops at the edge
        {"a\ab", "ab", "", 3, 1},           // the bell writes nothing
        {"\x01\x04\x1e", "☺♦▲", "", 4, 1},  // other low codes are glyphs
    };
    for (const Case& c : cases) {
        Screen screen;
        screen.Write(c.bytes);
        EXPECT_EQ(screen.RowText(1), c.row1) << c.bytes;
        EXPECT_EQ(screen.RowText(2), c.row2) << c.bytes;
        EXPECT_EQ(screen.CursorColumn(), c.column) << c.bytes;
        EXPECT_EQ(screen.CursorRow(), c.row) << c.bytes;
    }
}

TEST(ScreenWindow, ConfinesWritesAndScrollsOnlyItself) {
    Screen screen;
    screen.MoveCursor(1, 3);
    screen.Write("outside");
    screen.SetWindow(40, 4, 80, 6);
    screen.Write("one\r\ntwo\r\nthree\r\nfour");
    EXPECT_EQ(screen.RowText(3), "outside");
    EXPECT_EQ(screen.RowText(4), std::string(39, ' ') + "two");
    EXPECT_EQ(screen.RowText(5), std::string(39, ' ') + "three");
    EXPECT_EQ(screen.RowText(6), std::string(39, ' ') + "four");
    EXPECT_EQ(screen.CursorColumn(), 5);
    EXPECT_EQ(screen.CursorRow(), 3);
    // Writing past the window's right edge wraps to its own left edge.
    screen.MoveCursor(41, 1);
    screen.Write("xy");
    EXPECT_EQ(screen.RowText(4), std::string(39, ' ') + "two" + std::string(37, ' ') + "x");
    EXPECT_EQ(screen.RowText(5), std::string(39, ' ') + "yhree");
}

TEST(ScreenWindow, CursorMovesAreRelativeAndIgnoredOutside) {
    Screen screen;
    screen.SetWindow(40, 4, 80, 25);
    screen.MoveCursor(2, 3);
    EXPECT_EQ(screen.CursorScreenColumn(), 41);
    EXPECT_EQ(screen.CursorScreenRow(), 6);
    screen.MoveCursor(42, 1);  // column 81 of the screen
    screen.MoveCursor(1, 23);  // row 26
    screen.MoveCursor(0, 1);
    EXPECT_EQ(screen.CursorColumn(), 2);
    EXPECT_EQ(screen.CursorRow(), 3);
    screen.SetWindow(50, 1, 40, 2);  // invalid: ignored
    EXPECT_EQ(screen.Window(), (Rect{40, 4, 80, 25}));
    screen.ResetWindow();
    EXPECT_EQ(screen.Window(), (Rect{1, 1, 80, 25}));
}

TEST(ScreenClear, ClearsInTheCurrentBackgroundAndHomes) {
    Screen screen;
    screen.Write("text");
    screen.SetBackground(1);
    screen.SetWindow(10, 10, 20, 12);
    screen.Clear();
    EXPECT_EQ(screen.At(10, 10).attribute.background, 1);
    EXPECT_EQ(screen.At(20, 12).attribute.background, 1);
    EXPECT_EQ(screen.At(21, 12).attribute.background, 0);
    EXPECT_EQ(screen.RowText(1), "text");
    EXPECT_EQ(screen.CursorScreenColumn(), 10);
    EXPECT_EQ(screen.CursorScreenRow(), 10);
}

TEST(ScreenClear, ClearToEndOfRowKeepsTheCursor) {
    Screen screen;
    screen.Write("abcdef");
    screen.MoveCursor(3, 1);
    screen.SetBackground(4);
    screen.ClearToEndOfRow();
    EXPECT_EQ(screen.RowText(1), "ab");
    EXPECT_EQ(screen.At(2, 1).attribute.background, 0);
    EXPECT_EQ(screen.At(3, 1).attribute.background, 4);
    EXPECT_EQ(screen.At(80, 1).attribute.background, 4);
    EXPECT_EQ(screen.CursorColumn(), 3);
}

TEST(ScreenMode, SwitchingClearsAndResetsWindowAndAttribute) {
    Screen screen;
    screen.SetTextColor(130);
    screen.SetBackground(3);
    screen.SetWindow(5, 5, 10, 10);
    screen.Write("x");
    screen.SetMode(ScreenMode::Columns40);
    EXPECT_EQ(screen.Columns(), 40);
    EXPECT_EQ(screen.Window(), (Rect{1, 1, 40, 25}));
    EXPECT_EQ(screen.CurrentAttribute(), kNormalAttribute);
    EXPECT_EQ(screen.Text(), "");
    screen.MoveCursor(39, 1);
    screen.Write("abc");
    EXPECT_EQ(screen.RowText(1), std::string(38, ' ') + "ab");
    EXPECT_EQ(screen.RowText(2), "c");
    screen.SetMode(ScreenMode::Columns80);
    EXPECT_EQ(screen.Columns(), 80);
    EXPECT_EQ(screen.Text(), "");
}

TEST(ScreenWrite, CellsCarryTheCurrentAttribute) {
    Screen screen;
    screen.SetTextColor(143);
    screen.SetBackground(1);
    screen.Write("A");
    EXPECT_EQ(screen.At(1, 1), (Cell{'A', Attribute{15, 1, true}}));
    EXPECT_EQ(screen.At(2, 1), Cell{});
}

}  // namespace
}  // namespace kvizomat
