// The few drawing pieces every screen of setup shares: its colours, the
// title bar on row 1 and the writer that centres a text on the cursor's row.
#pragma once

#include <string_view>

#include "common/console/colors.h"
#include "common/console/console.h"

namespace kvizomat::setup {

inline constexpr int kTitleRow = 1;

// Paints the whole row blue and writes the text centred on it in white; the
// background is black again afterwards, the text colour stays white.
void TitleBar(Console& console, std::string_view text, int row);

// Writes the text on the cursor's row from column 40 minus half its length
// (never left of column 1), in the current colours.
void CentredText(Console& console, std::string_view text);

// Background black and the screen cleared, then the title bar on row 1: the
// opening of every full screen of setup.
void OpenScreen(Console& console, std::string_view title);

}  // namespace kvizomat::setup
