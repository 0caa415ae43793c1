// The screen a program leaves behind, as text for the normal terminal
// screen after the end: as a DOS program's last screen stays readable, its
// rows from the first to the last non-empty one are printed in their places
// and with their colours.
#pragma once

#include <string>

#include "common/console/ansi_palette.h"
#include "common/console/screen.h"

namespace kvizomat {

// A cell shows something when it has a glyph or a coloured background.
bool CellShows(const Cell& cell);

// UTF-8 with SGR sequences where the style changes; light grey on black,
// the normal attribute, is printed in the terminal's own colours, and every
// row ends in them. A screen that shows nothing gives an empty text.
std::string DumpScreen(const Screen& screen, ColourDepth depth);

}  // namespace kvizomat
