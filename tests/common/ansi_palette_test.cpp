// DOS attributes on terminals of 16, 8 and no colours: the hue table, the
// bright and blinking text, the colour pairs and the SGR sequences.
#include <gtest/gtest.h>

#include <set>

#include "common/console/ansi_palette.h"

namespace kvizomat {
namespace {

TEST(AnsiPalette, EveryDosHueHasItsAnsiNumber) {
    // ANSI: 0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white.
    struct Case {
        int dos;
        const char* name;
        int ansi;
    };
    const Case cases[] = {
        {0, "black", 0}, {1, "blue", 4},    {2, "green", 2}, {3, "cyan", 6},
        {4, "red", 1},   {5, "magenta", 5}, {6, "brown", 3}, {7, "light grey", 7},
    };
    for (const Case& c : cases) {
        for (const int bright : {0, 8}) {
            const Attribute attribute{static_cast<std::uint8_t>(c.dos + bright), static_cast<std::uint8_t>(c.dos)};
            const TerminalStyle sixteen = StyleFor(attribute, ColourDepth::Sixteen);
            EXPECT_EQ(sixteen.foreground, c.ansi + bright) << c.name << " bright=" << bright;
            EXPECT_EQ(sixteen.background, c.ansi) << c.name;
            EXPECT_FALSE(sixteen.bold) << c.name << " bright=" << bright;
            const TerminalStyle eight = StyleFor(attribute, ColourDepth::Eight);
            EXPECT_EQ(eight.foreground, c.ansi) << c.name << " bright=" << bright;
            EXPECT_EQ(eight.background, c.ansi) << c.name;
            EXPECT_EQ(eight.bold, bright == 8) << c.name << " bright=" << bright;
        }
    }
}

TEST(AnsiPalette, BlinkAndTheColourlessFallback) {
    struct Case {
        Attribute attribute;
        ColourDepth depth;
        TerminalStyle style;
    };
    const Case cases[] = {
        {{2, 0, true}, ColourDepth::Sixteen, {2, 0, false, true, false}},
        {{15, 1, true}, ColourDepth::Eight, {7, 4, true, true, false}},
        {{7, 0, false}, ColourDepth::None, {7, 0, false, false, false}},
        {{14, 1, false}, ColourDepth::None, {7, 0, true, false, true}},
        {{0, 7, true}, ColourDepth::None, {7, 0, false, true, true}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StyleFor(c.attribute, c.depth), c.style)
            << "fg=" << int{c.attribute.foreground} << " bg=" << int{c.attribute.background}
            << " depth=" << static_cast<int>(c.depth);
    }
}

TEST(AnsiPalette, DepthNeedsBothColoursAndPairs) {
    struct Case {
        int colours;
        int pairs;
        ColourDepth depth;
    };
    const Case cases[] = {
        {256, 65536, ColourDepth::Sixteen}, {16, 128, ColourDepth::Sixteen}, {16, 127, ColourDepth::Eight},
        {256, 64, ColourDepth::Eight},      {8, 64, ColourDepth::Eight},     {8, 63, ColourDepth::None},
        {2, 0, ColourDepth::None},          {0, 0, ColourDepth::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DepthFor(c.colours, c.pairs), c.depth) << "colours=" << c.colours << " pairs=" << c.pairs;
    }
}

// Every attribute must get a pair of its own colours within what the
// terminal has, and the normal attribute the terminal's default pair.
TEST(AnsiPalette, ColourPairsAreDistinctAndFit) {
    for (const ColourDepth depth : {ColourDepth::Sixteen, ColourDepth::Eight}) {
        const int foregrounds = depth == ColourDepth::Sixteen ? 16 : 8;
        std::set<int> used;
        for (int background = 0; background < 8; ++background) {
            for (int foreground = 0; foreground < foregrounds; ++foreground) {
                const int pair = ColourPairOf({foreground, background}, depth);
                EXPECT_GE(pair, 0) << "fg=" << foreground << " bg=" << background;
                EXPECT_LT(pair, ColourPairCount(depth)) << "fg=" << foreground << " bg=" << background;
                EXPECT_TRUE(used.insert(pair).second) << "fg=" << foreground << " bg=" << background;
            }
        }
        EXPECT_EQ(ColourPairOf(StyleFor(kNormalAttribute, depth), depth), 0);
    }
}

TEST(AnsiPalette, SgrSequencesSetTheWholeStyle) {
    struct Case {
        Attribute attribute;
        ColourDepth depth;
        const char* sequence;
    };
    const Case cases[] = {
        {{14, 1, false}, ColourDepth::Sixteen, "\x1b[0;93;44m"},   // yellow on blue
        {{4, 6, false}, ColourDepth::Sixteen, "\x1b[0;31;43m"},    // red on brown
        {{12, 0, true}, ColourDepth::Sixteen, "\x1b[0;91;40;5m"},  // blinking light red
        {{11, 3, false}, ColourDepth::Eight, "\x1b[0;36;46;1m"},   // light cyan on cyan
        {{8, 0, false}, ColourDepth::Eight, "\x1b[0;30;40;1m"},    // dark grey
        {{15, 2, true}, ColourDepth::None, "\x1b[0;1;5;7m"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SgrSequence(StyleFor(c.attribute, c.depth), c.depth), c.sequence)
            << "fg=" << int{c.attribute.foreground} << " bg=" << int{c.attribute.background};
    }
}

}  // namespace
}  // namespace kvizomat
