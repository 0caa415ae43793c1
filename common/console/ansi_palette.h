// DOS text attributes on an ANSI-numbered terminal palette. The DOS colour
// order is not the ANSI one (DOS 1 is blue, ANSI 1 is red), and a terminal
// offers 16, 8 or no colours, so one table and one decision serve the live
// screen and the screen left behind after the end.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/console/screen.h"

namespace kvizomat {

enum class ColourDepth { None, Eight, Sixteen };

// DOS colour (0..7) -> ANSI colour. The bright DOS colours 8..15 are the
// same hues, ANSI 8..15.
inline constexpr std::array<std::uint8_t, 8> kDosToAnsi = {
    0,  // black
    4,  // blue
    2,  // green
    6,  // cyan
    1,  // red
    5,  // magenta
    3,  // brown (ANSI yellow)
    7,  // light grey (ANSI white)
};

// How a cell is drawn: ANSI colour numbers (foreground 0..15 where the
// depth has 16 colours, else 0..7; background 0..7) and the attributes.
struct TerminalStyle {
    int foreground = 7;
    int background = 0;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    friend bool operator==(const TerminalStyle&, const TerminalStyle&) = default;
};

// Sixteen colours need 16 foregrounds on 8 backgrounds, 128 pairs.
ColourDepth DepthFor(int colours, int colourPairs);

// Bright text colours where there are sixteen, bold where there are eight;
// without colours, bold for bright text and reverse for a coloured background.
TerminalStyle StyleFor(Attribute attribute, ColourDepth depth);

// The colour pair number of a style's colours, 0 .. ColourPairCount - 1.
// Pair 0 is the one a terminal paints by default, so it is given to light
// grey on black, the normal DOS attribute; black on black takes its place.
int ColourPairCount(ColourDepth depth);
int ColourPairOf(const TerminalStyle& style, ColourDepth depth);

// The select-graphic-rendition sequence that sets exactly this style.
std::string SgrSequence(const TerminalStyle& style, ColourDepth depth);

}  // namespace kvizomat
