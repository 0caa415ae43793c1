// DOS attributes to terminal styles, colour pairs and SGR sequences.
#include "common/console/ansi_palette.h"

namespace kvizomat {
namespace {

constexpr int kNormalPairIndex = 7;  // light grey (ANSI 7) on black

int ForegroundsOf(ColourDepth depth) { return depth == ColourDepth::Sixteen ? 16 : 8; }

}  // namespace

ColourDepth DepthFor(int colours, int colourPairs) {
    if (colours >= 16 && colourPairs >= 128) {
        return ColourDepth::Sixteen;
    }
    if (colours >= 8 && colourPairs >= 64) {
        return ColourDepth::Eight;
    }
    return ColourDepth::None;
}

TerminalStyle StyleFor(Attribute attribute, ColourDepth depth) {
    const int hue = kDosToAnsi[attribute.foreground % 8];
    const bool bright = attribute.foreground >= 8;
    TerminalStyle style;
    style.blink = attribute.blink;
    switch (depth) {
    case ColourDepth::Sixteen:
        style.foreground = hue + (bright ? 8 : 0);
        style.background = kDosToAnsi[attribute.background % 8];
        break;
    case ColourDepth::Eight:
        style.foreground = hue;
        style.background = kDosToAnsi[attribute.background % 8];
        style.bold = bright;
        break;
    case ColourDepth::None:
        style.bold = bright;
        style.reverse = attribute.background % 8 != 0;
        break;
    }
    return style;
}

int ColourPairCount(ColourDepth depth) { return depth == ColourDepth::None ? 1 : ForegroundsOf(depth) * 8; }

int ColourPairOf(const TerminalStyle& style, ColourDepth depth) {
    if (depth == ColourDepth::None) {
        return 0;
    }
    const int index = style.background * ForegroundsOf(depth) + style.foreground;
    if (index == kNormalPairIndex) {
        return 0;
    }
    return index == 0 ? kNormalPairIndex : index;
}

std::string SgrSequence(const TerminalStyle& style, ColourDepth depth) {
    std::string sequence = "\x1b[0";
    if (depth != ColourDepth::None) {
        const int foreground = style.foreground;
        sequence += foreground < 8 ? ";3" + std::to_string(foreground) : ";9" + std::to_string(foreground - 8);
        sequence += ";4" + std::to_string(style.background);
    }
    if (style.bold) {
        sequence += ";1";
    }
    if (style.blink) {
        sequence += ";5";
    }
    if (style.reverse) {
        sequence += ";7";
    }
    return sequence + "m";
}

}  // namespace kvizomat
