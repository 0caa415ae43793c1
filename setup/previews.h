// The previews three submenus draw under their title bar, read from the
// settings file every time, so that a value a page has just written shows at
// once. Each leaves the background black; a missing file ends the program.
#pragma once

#include "common/console/console.h"

namespace kvizomat::setup {

enum class Preview { None, InfoColumn, LifelineMenu, TopRow };

void SettingsPreview(Console& console, Preview preview);

// The game's title row, on row 10.
void DrawTopRowPreview(Console& console);
// The lifeline menu with its bar, from column 50 of row 10.
void DrawLifelinePreview(Console& console);
// The info column from column 57 with questions 1 to 6 passed and question 7
// on the moving bar.
void DrawInfoColumnPreview(Console& console);

}  // namespace kvizomat::setup
