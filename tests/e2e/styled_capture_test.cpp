// The harness's reading of a coloured capture: styles carry over from line
// to line, change only where a sequence says so, and reset with 0.
#include <gtest/gtest.h>

#include "e2e/styled_capture.h"

namespace kvizomat::e2e {
namespace {

TEST(StyledCaptureParse, StylesCarryOverLinesAndChangeOnlyWhereSaid) {
    const StyledCapture capture = StyledCapture::Parse(
        "\x1b[1;5m\x1b[93m\x1b[44mhi\x1b[0m\x1b[39m\x1b[49m x\n"
        "\x1b[31mr\n"
        "s\x1b[38;5;200mž\x1b[48;5;17m╔\x1b[39;49m.\n");
    struct Case {
        int column;
        int row;
        char32_t glyph;
        int foreground;
        int background;
        bool bold;
        bool blink;
    };
    const Case cases[] = {
        {1, 1, U'h', 11, 4, true, true},
        {2, 1, U'i', 11, 4, true, true},
        {3, 1, U' ', kDefaultColour, kDefaultColour, false, false},
        {1, 2, U'r', 1, kDefaultColour, false, false},
        {1, 3, U's', 1, kDefaultColour, false, false},  // red carried over the line end
        {2, 3, U'ž', 200, kDefaultColour, false, false},
        {3, 3, U'╔', 200, 17, false, false},
        {4, 3, U'.', kDefaultColour, kDefaultColour, false, false},
        {9, 9, U' ', kDefaultColour, kDefaultColour, false, false},  // outside: blank
    };
    for (const Case& c : cases) {
        const StyledCell& cell = capture.At(c.column, c.row);
        EXPECT_EQ(static_cast<std::uint32_t>(cell.glyph), static_cast<std::uint32_t>(c.glyph))
            << c.column << "," << c.row;
        EXPECT_EQ(cell.foreground, c.foreground) << c.column << "," << c.row;
        EXPECT_EQ(cell.background, c.background) << c.column << "," << c.row;
        EXPECT_EQ(cell.bold, c.bold) << c.column << "," << c.row;
        EXPECT_EQ(cell.blink, c.blink) << c.column << "," << c.row;
    }
    EXPECT_EQ(capture.Rows(), 3);
    EXPECT_EQ(capture.RowText(1), "hi x");
    EXPECT_EQ(capture.RowText(3), "sž╔.");
}

TEST(StyledCaptureParse, AttributesSwitchOffOneByOne) {
    const StyledCapture capture = StyledCapture::Parse("\x1b[1;5;7ma\x1b[22mb\x1b[25mc\x1b[27md\x1b[97;101me");
    EXPECT_TRUE(capture.At(1, 1).bold && capture.At(1, 1).blink && capture.At(1, 1).reverse);
    EXPECT_FALSE(capture.At(2, 1).bold);
    EXPECT_TRUE(capture.At(2, 1).blink);
    EXPECT_FALSE(capture.At(3, 1).blink);
    EXPECT_TRUE(capture.At(3, 1).reverse);
    EXPECT_FALSE(capture.At(4, 1).reverse);
    EXPECT_EQ(capture.At(5, 1).foreground, 15);
    EXPECT_EQ(capture.At(5, 1).background, 9);
}

}  // namespace
}  // namespace kvizomat::e2e
