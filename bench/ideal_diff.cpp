// The ideal diff: each frame's changed cells row by row; between two of
// them the cheapest of every motion the terminal offers (absolute, along
// the row, down the column, back, or sending the cells in between again
// in whatever attributes they have); each attribute change by the
// cheapest of adding attributes or a reset and a new set; the rest of a
// row of blanks erased, or the screen cleared first, where that is
// cheaper than sending the cells.
#include "bench/ideal_diff.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <utility>

#include <curses.h>
#include <term.h>

#include "common/console/ansi_palette.h"
#include "common/console/cp852.h"
#include "common/console/viewport.h"

namespace kvizomat::bench {
namespace {

constexpr int kTerminalColumns = 80;
constexpr int kTerminalRows = 25;

struct Caps {
    const char* cup = nullptr;
    const char* hpa = nullptr;
    const char* vpa = nullptr;
    const char* cuf = nullptr;
    const char* cub = nullptr;
    const char* cub1 = nullptr;
    const char* cr = nullptr;
    const char* sgr0 = nullptr;
    const char* setaf = nullptr;
    const char* setab = nullptr;
    const char* bold = nullptr;
    const char* blink = nullptr;
    const char* rev = nullptr;
    const char* clear = nullptr;
    const char* el = nullptr;
    int colours = 0;
};

const char* Cap(const char* name) {
    char* value = tigetstr(name);
    return value == nullptr || value == reinterpret_cast<char*>(-1) ? nullptr : value;
}

std::size_t Length(const char* capability) { return capability == nullptr ? 0 : std::string_view(capability).size(); }

std::size_t Length1(const char* capability, int value) {
    return capability == nullptr ? SIZE_MAX / 4 : std::string_view(tiparm(capability, value)).size();
}

std::size_t Utf8Length(char32_t glyph) { return glyph < 0x80 ? 1 : glyph < 0x800 ? 2 : glyph < 0x10000 ? 3 : 4; }

struct TermCell {
    char32_t glyph = U' ';
    TerminalStyle style;
    friend bool operator==(const TermCell&, const TermCell&) = default;
};

using Grid = std::vector<TermCell>;

Grid ToGrid(const Screen& screen, ColourDepth depth) {
    const TerminalStyle normal = StyleFor(kNormalAttribute, depth);
    Grid grid(kTerminalColumns * kTerminalRows, TermCell{U' ', normal});
    const Viewport viewport = PlaceScreen(kTerminalColumns, kTerminalRows, screen.Mode());
    for (int row = 1; row <= screen.Rows(); ++row) {
        for (int column = 1; column <= screen.Columns(); ++column) {
            const Cell& cell = screen.At(column, row);
            const TermCell drawn{kCp852ToUnicode[cell.glyph], StyleFor(cell.attribute, depth)};
            const int terminalColumn = viewport.originColumn + (column - 1) * viewport.cellWidth;
            const int terminalRow = viewport.originRow + row - 1;
            grid[static_cast<std::size_t>(terminalRow * kTerminalColumns + terminalColumn)] = drawn;
            if (viewport.cellWidth == 2) {
                grid[static_cast<std::size_t>(terminalRow * kTerminalColumns + terminalColumn + 1)] =
                    TermCell{U' ', drawn.style};
            }
        }
    }
    return grid;
}

class Ideal {
public:
    Ideal(const Caps& caps, ColourDepth depth) : caps_(caps), depth_(depth) {}

    std::size_t StyleCost(const std::optional<TerminalStyle>& from, const TerminalStyle& to) const {
        if (from && *from == to) {
            return 0;
        }
        auto adding = [&](const TerminalStyle& base) {
            std::size_t cost = 0;
            cost += to.bold && !base.bold ? Length(caps_.bold) : 0;
            cost += to.blink && !base.blink ? Length(caps_.blink) : 0;
            cost += to.reverse && !base.reverse ? Length(caps_.rev) : 0;
            if (depth_ != ColourDepth::None) {
                cost += to.foreground != base.foreground ? Length1(caps_.setaf, to.foreground) : 0;
                cost += to.background != base.background ? Length1(caps_.setab, to.background) : 0;
            }
            return cost;
        };
        std::size_t best = Length(caps_.sgr0) + adding(TerminalStyle{-1, -1, false, false, false});
        if (from && (to.bold || !from->bold) && (to.blink || !from->blink) && (to.reverse || !from->reverse)) {
            best = std::min(best, adding(*from));
        }
        return best;
    }

    // The cheapest motion from the cursor to the cell; sending the cells
    // in between again is priced with their attribute changes.
    std::size_t MoveCost(int fromColumn, int fromRow, bool known, int column, int row, const Grid& shown,
                         std::optional<TerminalStyle>& style) const {
        std::size_t best = std::string_view(tiparm(caps_.cup, row, column)).size();
        if (!known) {
            return best;
        }
        if (fromRow == row && fromColumn == column) {
            return 0;
        }
        std::size_t vertical = 0;
        if (fromRow != row) {
            vertical = Length1(caps_.vpa, row);
        }
        std::size_t along = SIZE_MAX / 4;
        if (column == fromColumn) {
            along = 0;
        } else {
            along = std::min(along, Length1(caps_.hpa, column));
            if (column > fromColumn) {
                along = std::min(along, Length1(caps_.cuf, column - fromColumn));
            } else {
                along = std::min(along, Length1(caps_.cub, fromColumn - column));
                if (caps_.cub1 != nullptr) {
                    along = std::min(along, static_cast<std::size_t>(fromColumn - column) * Length(caps_.cub1));
                }
            }
            if (column == 0 && caps_.cr != nullptr) {
                along = std::min(along, Length(caps_.cr));
            }
        }
        best = std::min(best, vertical + along);
        // Sending the cells in between again, on the same row only.
        if (fromRow == row && column > fromColumn) {
            std::optional<TerminalStyle> current = style;
            std::size_t again = 0;
            for (int between = fromColumn; between < column; ++between) {
                const TermCell& cell = shown[static_cast<std::size_t>(row * kTerminalColumns + between)];
                again += StyleCost(current, cell.style) + Utf8Length(cell.glyph);
                current = cell.style;
            }
            if (again < best) {
                style = current;
                return again;
            }
        }
        return best;
    }

    // The state a writer keeps: what the terminal shows, the cursor, the
    // attributes set.
    struct State {
        Grid shown;
        bool cursorKnown = true;
        int cursorColumn = 0;
        int cursorRow = 0;
        std::optional<TerminalStyle> style;
    };

    // Erasing takes the current attributes; a reversed blank would not
    // come out reversed, so only other styles are erased.
    static bool Erasable(const TermCell& cell) { return cell.glyph == U' ' && !cell.style.reverse; }

    // The changes of one row from a column on, each cell sent or the rest
    // of the row erased where the rest is blanks of one style, whichever is
    // cheaper; both are tried.
    std::size_t Row(const Grid& next, State& state, int row, int fromColumn, std::size_t& changed) const {
        for (int column = fromColumn; column < kTerminalColumns; ++column) {
            const auto index = static_cast<std::size_t>(row * kTerminalColumns + column);
            if (state.shown[index] == next[index]) {
                continue;
            }
            if (caps_.el != nullptr && Erasable(next[index])) {
                bool blanksToTheEnd = true;
                for (int rest = column; rest < kTerminalColumns && blanksToTheEnd; ++rest) {
                    blanksToTheEnd = next[static_cast<std::size_t>(row * kTerminalColumns + rest)] == next[index];
                }
                if (blanksToTheEnd) {
                    State erased = state;
                    std::size_t changedErasing = 0;
                    std::size_t erasing = MoveCost(erased.cursorColumn, erased.cursorRow, erased.cursorKnown, column,
                                                   row, erased.shown, erased.style) +
                                          StyleCost(erased.style, next[index].style) + Length(caps_.el);
                    erased.style = next[index].style;
                    erased.cursorKnown = true;
                    erased.cursorColumn = column;
                    erased.cursorRow = row;
                    for (int rest = column; rest < kTerminalColumns; ++rest) {
                        const auto at = static_cast<std::size_t>(row * kTerminalColumns + rest);
                        changedErasing += erased.shown[at] != next[at] ? 1 : 0;
                        erased.shown[at] = next[at];
                    }
                    State sent = state;
                    std::size_t changedSending = 0;
                    const std::size_t sending = SendRest(next, sent, row, column, changedSending);
                    if (erasing < sending) {
                        state = std::move(erased);
                        changed += changedErasing;
                        return erasing;
                    }
                    state = std::move(sent);
                    changed += changedSending;
                    return sending;
                }
            }
            std::size_t bytes = Send(next, state, row, column);
            ++changed;
            return bytes + Row(next, state, row, column + 1, changed);
        }
        return 0;
    }

    std::size_t SendRest(const Grid& next, State& state, int row, int fromColumn, std::size_t& changed) const {
        std::size_t bytes = 0;
        for (int column = fromColumn; column < kTerminalColumns; ++column) {
            const auto index = static_cast<std::size_t>(row * kTerminalColumns + column);
            if (state.shown[index] != next[index]) {
                bytes += Send(next, state, row, column);
                ++changed;
            }
        }
        return bytes;
    }

    std::size_t Send(const Grid& next, State& state, int row, int column) const {
        const auto index = static_cast<std::size_t>(row * kTerminalColumns + column);
        std::size_t bytes =
            MoveCost(state.cursorColumn, state.cursorRow, state.cursorKnown, column, row, state.shown, state.style);
        bytes += StyleCost(state.style, next[index].style) + Utf8Length(next[index].glyph);
        state.style = next[index].style;
        state.shown[index] = next[index];
        state.cursorKnown = column + 1 < kTerminalColumns;
        state.cursorColumn = column + 1;
        state.cursorRow = row;
        return bytes;
    }

    std::size_t Cells(const Grid& next, State& state, std::size_t& changed) const {
        std::size_t bytes = 0;
        for (int row = 0; row < kTerminalRows; ++row) {
            bytes += Row(next, state, row, 0, changed);
        }
        return bytes;
    }

    // A frame sent over what the terminal shows, or over a screen cleared
    // first in the style of its most frequent blank, whichever is cheaper.
    std::size_t Frame(const Grid& next, const Screen& screen, State& state, std::size_t& changed) const {
        State kept = state;
        std::size_t changedKept = 0;
        std::size_t bytes = Cells(next, kept, changedKept);
        if (caps_.clear != nullptr) {
            // The most common erasable blank, counted here as the screen
            // writer counts it but not with its code: the ideal is what the
            // writer is measured against, and must not share its faults.
            std::vector<std::pair<TerminalStyle, int>> blanks;
            for (const TermCell& cell : next) {
                if (!Erasable(cell)) {
                    continue;
                }
                auto found = std::find_if(blanks.begin(), blanks.end(),
                                          [&](const auto& entry) { return entry.first == cell.style; });
                if (found == blanks.end()) {
                    blanks.emplace_back(cell.style, 1);
                } else {
                    ++found->second;
                }
            }
            if (!blanks.empty()) {
                const auto most = std::max_element(blanks.begin(), blanks.end(),
                                                   [](const auto& a, const auto& b) { return a.second < b.second; });
                State cleared = state;
                std::size_t cost = StyleCost(cleared.style, most->first) + Length(caps_.clear);
                cleared.style = most->first;
                std::size_t changedCleared = 0;
                for (std::size_t index = 0; index < cleared.shown.size(); ++index) {
                    changedCleared +=
                        cleared.shown[index] != next[index] && next[index] == TermCell{U' ', most->first} ? 1 : 0;
                    cleared.shown[index] = TermCell{U' ', most->first};
                }
                cleared.cursorKnown = true;
                cleared.cursorColumn = 0;
                cleared.cursorRow = 0;
                cost += Cells(next, cleared, changedCleared);
                if (cost < bytes) {
                    bytes = cost;
                    kept = std::move(cleared);
                    changedKept = changedCleared;
                }
            }
        }
        state = std::move(kept);
        changed += changedKept;
        const Viewport viewport = PlaceScreen(kTerminalColumns, kTerminalRows, screen.Mode());
        const int column = viewport.originColumn + (screen.CursorScreenColumn() - 1) * viewport.cellWidth;
        const int row = viewport.originRow + screen.CursorScreenRow() - 1;
        if (!(state.cursorKnown && state.cursorColumn == column && state.cursorRow == row)) {
            std::optional<TerminalStyle> unchangedStyle = state.style;
            bytes += MoveCost(state.cursorColumn, state.cursorRow, state.cursorKnown, column, row, state.shown,
                              unchangedStyle);
            state.style = unchangedStyle;
        }
        state.cursorKnown = true;
        state.cursorColumn = column;
        state.cursorRow = row;
        return bytes;
    }

private:
    const Caps& caps_;
    ColourDepth depth_;
};

}  // namespace

IdealOutput IdealDiff(const std::vector<Screen>& frames, const std::string& terminalType) {
    IdealOutput ideal;
    int error = 0;
    if (setupterm(terminalType.c_str(), -1, &error) != OK) {
        return ideal;
    }
    Caps caps;
    caps.cup = Cap("cup");
    caps.hpa = Cap("hpa");
    caps.vpa = Cap("vpa");
    caps.cuf = Cap("cuf");
    caps.cub = Cap("cub");
    caps.cub1 = Cap("cub1");
    caps.cr = Cap("cr");
    caps.sgr0 = Cap("sgr0");
    caps.setaf = Cap("setaf");
    caps.setab = Cap("setab");
    caps.bold = Cap("bold");
    caps.blink = Cap("blink");
    caps.rev = Cap("rev");
    caps.clear = Cap("clear");
    caps.el = Cap("el");
    caps.colours = tigetnum("colors");
    const ColourDepth depth = DepthFor(caps.colours, tigetnum("pairs"));
    const Ideal model(caps, depth);
    // From a screen cleared in the normal style, as both start.
    Ideal::State state;
    state.shown.assign(kTerminalColumns * kTerminalRows, TermCell{U' ', StyleFor(kNormalAttribute, depth)});
    state.style = StyleFor(kNormalAttribute, depth);
    for (const Screen& frame : frames) {
        ideal.bytes += model.Frame(ToGrid(frame, depth), frame, state, ideal.changedCells);
        ++ideal.frames;
    }
    return ideal;
}

}  // namespace kvizomat::bench
