// The fewest bytes a writer would send for a sequence of frames if it knew
// at every moment what the terminal shows, where its cursor is and which
// attributes are set: the limit the terminal backend's output is held
// against. Costs are the lengths of the terminal's own capabilities (the
// terminfo entry of TERM), so the limit is that terminal's.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "common/console/screen.h"

namespace kvizomat::bench {

struct IdealOutput {
    std::size_t bytes = 0;
    std::size_t frames = 0;
    std::size_t changedCells = 0;
};

// The frames as an 80x25 terminal of TERM shows them, from a cleared screen.
IdealOutput IdealDiff(const std::vector<Screen>& frames, const std::string& terminalType);

}  // namespace kvizomat::bench
