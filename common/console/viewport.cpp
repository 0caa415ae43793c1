// Placement of the screen on the terminal.
#include "common/console/viewport.h"

namespace kvizomat {

Viewport PlaceScreen(int terminalColumns, int terminalRows, ScreenMode mode) {
    Viewport viewport;
    viewport.cellWidth = mode == ScreenMode::Columns40 ? 2 : 1;
    viewport.fits = terminalColumns >= kTerminalColumnsNeeded && terminalRows >= kTerminalRowsNeeded;
    if (viewport.fits) {
        viewport.originColumn = (terminalColumns - kTerminalColumnsNeeded) / 2;
        viewport.originRow = (terminalRows - kTerminalRowsNeeded) / 2;
    }
    return viewport;
}

}  // namespace kvizomat
