// Where the 80×25 screen sits on a terminal of any size: centred on a
// larger one, each cell two terminal columns wide in the 40-column mode,
// and nowhere on a terminal too small to hold it.
#pragma once

#include "common/console/screen.h"

namespace kvizomat {

inline constexpr int kTerminalColumnsNeeded = kMaxScreenColumns;
inline constexpr int kTerminalRowsNeeded = kScreenRows;

struct Viewport {
    bool fits = false;
    int originColumn = 0;  // terminal column of screen column 1, from 0
    int originRow = 0;     // terminal row of screen row 1, from 0
    int cellWidth = 1;     // terminal columns per screen cell
    friend bool operator==(const Viewport&, const Viewport&) = default;
};

Viewport PlaceScreen(int terminalColumns, int terminalRows, ScreenMode mode);

}  // namespace kvizomat
