// The screen writer: every change of a frame placed by the cheapest of the
// terminal's own cursor motions, attributes changed only where they differ,
// the bytes sent through tputs on standard output.
#include "common/console/terminal/screen_writer.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <utility>

#include <curses.h>
// Last: its capability macros (lines, columns, ...) would rename names.
#include <term.h>

namespace kvizomat {
namespace {

std::string WithParameters(const char* capability, int first) {
    const char* value = tiparm(capability, first);
    return value != nullptr ? value : std::string();
}

std::string WithParameters(const char* capability, int first, int second) {
    const char* value = tiparm(capability, first, second);
    return value != nullptr ? value : std::string();
}

std::string Repeated(const char* capability, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += capability;
    }
    return out;
}

// The old setf/setb number colours blue first; setaf/setab red first.
int OldColourNumber(int ansi) { return (ansi & ~5) | ((ansi & 1) << 2) | ((ansi & 4) >> 2); }

std::string Utf8(char32_t glyph) {
    char bytes[MB_LEN_MAX] = {};
    std::mbstate_t state{};
    const std::size_t length = std::wcrtomb(bytes, static_cast<wchar_t>(glyph), &state);
    return length == static_cast<std::size_t>(-1) ? std::string("?") : std::string(bytes, length);
}

int PutCharacter(int character) { return std::putchar(character); }

}  // namespace

ScreenWriter::ScreenWriter(ColourDepth depth) : depth_(depth), caps_(TerminalCapabilities::OfCurrentTerminal()) {}

void ScreenWriter::Invalidate(int terminalColumns, int terminalRows) {
    columns_ = terminalColumns;
    rows_ = terminalRows;
    shown_.assign(static_cast<std::size_t>(terminalColumns) * static_cast<std::size_t>(terminalRows), TerminalCell{});
    shownKnown_ = false;
    current_.reset();
    cursor_.reset();
}

void ScreenWriter::Put(const std::string& capability) {
    if (!capability.empty()) {
        tputs(capability.c_str(), 1, PutCharacter);
    }
}

void ScreenWriter::PutText(std::string_view bytes) { std::fwrite(bytes.data(), 1, bytes.size(), stdout); }

void ScreenWriter::ClearAll() {
    // Cleared in the normal style: where the terminal erases in the current
    // background, every cell is then a blank of that style; elsewhere the
    // cells are the terminal's own blanks and are all sent again.
    const TerminalStyle normal;
    SetStyle(normal);
    if (const char* clear = caps_.clear) {
        Put(clear);
        cursor_ = Position{};
        shownKnown_ = caps_.backColourErase;
    }
    for (TerminalCell& cell : shown_) {
        cell = TerminalCell{U' ', normal};
    }
}

std::string ScreenWriter::StyleSequence(const TerminalStyle& style, bool fromNormal) const {
    std::string out;
    const TerminalStyle base = fromNormal ? TerminalStyle{-1, -1, false, false, false} : *current_;
    if (style.bold && !base.bold) {
        out += caps_.bold != nullptr ? caps_.bold : "";
    }
    if (style.blink && !base.blink) {
        out += caps_.blink != nullptr ? caps_.blink : "";
    }
    if (style.reverse && !base.reverse) {
        out += caps_.rev != nullptr ? caps_.rev : "";
    }
    if (depth_ != ColourDepth::None) {
        const char* setaf = caps_.setaf;
        const char* setab = caps_.setab;
        const char* setf = caps_.setf;
        const char* setb = caps_.setb;
        if (style.foreground != base.foreground) {
            out += setaf  ? WithParameters(setaf, style.foreground)
                   : setf ? WithParameters(setf, OldColourNumber(style.foreground))
                          : std::string();
        }
        if (style.background != base.background) {
            out += setab  ? WithParameters(setab, style.background)
                   : setb ? WithParameters(setb, OldColourNumber(style.background))
                          : std::string();
        }
    }
    return out;
}

void ScreenWriter::SetStyle(const TerminalStyle& style) {
    if (current_ && *current_ == style) {
        return;
    }
    const char* sgr0 = caps_.sgr0;
    std::string best = std::string(sgr0 ? sgr0 : "") + StyleSequence(style, true);
    // Attributes can be added but not taken away one by one.
    if (current_ && (style.bold || !current_->bold) && (style.blink || !current_->blink) &&
        (style.reverse || !current_->reverse)) {
        std::string added = StyleSequence(style, false);
        if (added.size() < best.size()) {
            best = std::move(added);
        }
    }
    Put(best);
    current_ = style;
}

std::optional<std::string> ScreenWriter::AlongRow(int fromColumn, int column, int row,
                                                  std::span<const TerminalCell> cells) const {
    std::optional<std::string> best;
    auto consider = [&best](std::string way) {
        if (!best || way.size() < best->size()) {
            best = std::move(way);
        }
    };
    if (column == fromColumn) {
        return std::string();
    }
    if (const char* hpa = caps_.hpa) {
        consider(WithParameters(hpa, column));
    }
    if (column > fromColumn) {
        if (const char* cuf = caps_.cuf) {
            consider(WithParameters(cuf, column - fromColumn));
        }
        if (const char* cuf1 = caps_.cuf1; cuf1 != nullptr && column - fromColumn <= 4) {
            consider(Repeated(cuf1, column - fromColumn));
        }
        // Sending again what the cells in between show, when they show it
        // in the attributes already set.
        if (shownKnown_ && current_) {
            std::string again;
            bool possible = true;
            for (int between = fromColumn; between < column && possible; ++between) {
                const TerminalCell& cell = cells[static_cast<std::size_t>(row * columns_ + between)];
                possible =
                    cell == shown_[static_cast<std::size_t>(row * columns_ + between)] && cell.style == *current_;
                again += Utf8(cell.glyph);
            }
            if (possible) {
                consider(again);
            }
        }
    } else {
        if (const char* cub1 = caps_.cub1; cub1 != nullptr && fromColumn - column <= 4) {
            consider(Repeated(cub1, fromColumn - column));
        }
        if (const char* cub = caps_.cub) {
            consider(WithParameters(cub, fromColumn - column));
        }
        if (const char* cr = caps_.cr; cr != nullptr && column == 0) {
            consider(cr);
        }
    }
    return best;
}

void ScreenWriter::MoveTo(int column, int row, std::span<const TerminalCell> cells) {
    if (cursor_ && cursor_->column == column && cursor_->row == row) {
        return;
    }
    std::optional<std::string> best;
    if (const char* cup = caps_.cup) {
        best = WithParameters(cup, row, column);
    }
    if (cursor_) {
        std::string vertical;
        if (cursor_->row != row) {
            if (const char* vpa = caps_.vpa) {
                vertical = WithParameters(vpa, row);
            } else {
                vertical.clear();
            }
        }
        if (cursor_->row == row || !vertical.empty()) {
            if (auto along = AlongRow(cursor_->column, column, row, cells)) {
                std::string way = vertical + *along;
                if (!best || way.size() < best->size()) {
                    best = std::move(way);
                }
            }
        }
    }
    if (best) {
        // What is sent again (not a capability) takes no padding.
        Put(*best);
    }
    cursor_ = Position{column, row};
}

namespace {

// Erasing takes the current attributes' background; a reversed blank would
// not come out reversed, so only other blanks are erased.
bool Erasable(const TerminalCell& cell) { return cell.glyph == U' ' && !cell.style.reverse; }

// Erasing the rest of a row pays from this many cells to send on.
constexpr int kErasePays = 4;

}  // namespace

void ScreenWriter::ClearForFrame(std::span<const TerminalCell> cells) {
    // A frame that changes most of the screen to blanks of one style (a
    // cleared screen, a new mode) starts from a screen cleared in it.
    std::size_t changed = 0;
    for (std::size_t index = 0; index < cells.size(); ++index) {
        changed += shown_[index] != cells[index] ? 1 : 0;
    }
    if (changed * 2 < cells.size() || caps_.clear == nullptr || !caps_.backColourErase) {
        return;
    }
    // The most common erasable blank. bench/ideal_diff.cpp counts it again
    // on its own: the ideal is the yardstick this writer is measured
    // against, and a fault shared with it would never show in the figures.
    std::vector<std::pair<TerminalStyle, std::size_t>> blanks;
    for (const TerminalCell& cell : cells) {
        if (!Erasable(cell)) {
            continue;
        }
        auto found =
            std::find_if(blanks.begin(), blanks.end(), [&](const auto& entry) { return entry.first == cell.style; });
        if (found == blanks.end()) {
            blanks.emplace_back(cell.style, 1);
        } else {
            ++found->second;
        }
    }
    const auto most = std::max_element(blanks.begin(), blanks.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    if (most == blanks.end() || most->second * 2 < cells.size()) {
        return;
    }
    SetStyle(most->first);
    Put(caps_.clear);
    cursor_ = Position{};
    for (TerminalCell& cell : shown_) {
        cell = TerminalCell{U' ', most->first};
    }
}

// The rest of the row from the column is blanks of one style, with enough
// of them to send that erasing them is cheaper.
bool ScreenWriter::ErasesRest(std::span<const TerminalCell> cells, int column, int row) const {
    const TerminalCell& first = cells[static_cast<std::size_t>(row * columns_ + column)];
    if (caps_.el == nullptr || !caps_.backColourErase || !Erasable(first)) {
        return false;
    }
    int toSend = 0;
    for (int rest = column; rest < columns_; ++rest) {
        const auto index = static_cast<std::size_t>(row * columns_ + rest);
        if (cells[index] != first) {
            return false;
        }
        toSend += shown_[index] != cells[index] ? 1 : 0;
    }
    return toSend >= kErasePays;
}

void ScreenWriter::Write(std::span<const TerminalCell> cells, int cursorColumn, int cursorRow) {
    if (!shownKnown_) {
        ClearAll();
    } else {
        ClearForFrame(cells);
    }
    const bool marginScrolls = caps_.marginScrolls;
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            const auto index = static_cast<std::size_t>(row * columns_ + column);
            const TerminalCell& cell = cells[index];
            if (shownKnown_ && shown_[index] == cell) {
                continue;
            }
            // A terminal that wraps at once would scroll the whole screen
            // for the bottom-right cell; it is left as it is there.
            if (marginScrolls && row == rows_ - 1 && column == columns_ - 1) {
                continue;
            }
            MoveTo(column, row, cells);
            SetStyle(cell.style);
            if (shownKnown_ && ErasesRest(cells, column, row)) {
                Put(caps_.el);
                for (int rest = column; rest < columns_; ++rest) {
                    shown_[static_cast<std::size_t>(row * columns_ + rest)] = cell;
                }
                break;
            }
            PutText(Utf8(cell.glyph));
            shown_[index] = cell;
            if (column + 1 < columns_) {
                cursor_ = Position{column + 1, row};
            } else {
                cursor_.reset();  // at the margin, where terminals differ
            }
        }
    }
    shownKnown_ = true;
    MoveTo(cursorColumn, cursorRow, cells);
    // A terminal that takes no more output is gone: its hang-up ends the
    // program, and nothing written here could be saved by knowing sooner.
    (void)std::fflush(stdout);
}

void ScreenWriter::Leave() {
    if (const char* sgr0 = caps_.sgr0) {
        Put(sgr0);
    }
    current_.reset();
    SetStyle(TerminalStyle{});
    if (const char* cup = caps_.cup) {
        Put(WithParameters(cup, 0, 0));
    }
    (void)std::fflush(stdout);  // as in Write
}

}  // namespace kvizomat
