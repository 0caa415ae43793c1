// The screen left behind after the end: which rows, which columns, which
// colours, and nothing at all for a cleared screen.
#include <gtest/gtest.h>

#include "common/console/screen_dump.h"
#include "common/console/text.h"

namespace kvizomat {
namespace {

using namespace kvizomat::literals;

TEST(ScreenDump, AClearedScreenLeavesNothing) {
    Screen screen;
    screen.Write("gone");
    screen.Clear();
    EXPECT_EQ(DumpScreen(screen, ColourDepth::Sixteen), "");
}

TEST(ScreenDump, RowsFromTheFirstToTheLastShowingOneInTheirPlaces) {
    Screen screen;
    screen.MoveCursor(3, 4);
    screen.Write("Chýba úroveň 7"_cp);
    screen.MoveCursor(1, 6);
    screen.Write("koniec   ");
    EXPECT_EQ(DumpScreen(screen, ColourDepth::Sixteen), "  Chýba úroveň 7\n\nkoniec\n");
}

TEST(ScreenDump, ColoursChangeOnlyWhereTheAttributeDoes) {
    Screen screen;
    screen.SetBackground(1);
    screen.SetTextColor(14);
    screen.Write("ab");
    screen.SetTextColor(130);
    screen.Write("c");
    screen.SetNormalAttribute();
    screen.Write("d");
    screen.SetBackground(4);
    screen.Write("  ");  // a coloured background shows even when blank
    EXPECT_EQ(DumpScreen(screen, ColourDepth::Sixteen),
              "\x1b[0;93;44mab\x1b[0;32;44;5mc\x1b[0md\x1b[0;37;41m  \x1b[0m\n");
    EXPECT_EQ(DumpScreen(screen, ColourDepth::Eight),
              "\x1b[0;33;44;1mab\x1b[0;32;44;5mc\x1b[0md\x1b[0;37;41m  \x1b[0m\n");
}

TEST(ScreenDump, GlyphsOfBoxesAndLowCodes) {
    Screen screen;
    screen.Write("\xC9\xCD\xBB\x01\xB0");
    EXPECT_EQ(DumpScreen(screen, ColourDepth::None), "╔═╗☺░\n");
}

TEST(ScreenDump, FortyColumnCellsTakeTwoColumns) {
    Screen screen;
    screen.SetMode(ScreenMode::Columns40);
    screen.MoveCursor(2, 1);
    screen.Write("OK");
    EXPECT_EQ(DumpScreen(screen, ColourDepth::Sixteen), "  O K \n");
}

TEST(ScreenDump, CellShowsByGlyphOrBackground) {
    struct Case {
        Cell cell;
        bool shows;
    };
    const Case cases[] = {
        {{' ', {7, 0, false}}, false}, {{0, {7, 0, false}}, false},  {{255, {15, 0, true}}, false},
        {{' ', {7, 1, false}}, true},  {{'x', {0, 0, false}}, true}, {{0xB0, {7, 0, false}}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CellShows(c.cell), c.shows)
            << "glyph=" << int{c.cell.glyph} << " bg=" << int{c.cell.attribute.background};
    }
}

}  // namespace
}  // namespace kvizomat
