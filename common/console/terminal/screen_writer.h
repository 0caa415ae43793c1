// The terminal's screen kept up to date through terminfo, at the terminfo
// level of ncurses: the writer knows what the terminal shows, where its
// cursor is and which attributes are set, and sends only what changes.
// ncurses' own screen layer ends every refresh by resetting the
// attributes, which the next frame must set again; for a program that
// shows many small frames (a slide-in is one frame per character) that
// reset was a third of all its output.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/console/ansi_palette.h"
#include "common/console/terminal/capabilities.h"

namespace kvizomat {

// A cell of the terminal: a character and the style it is drawn in.
struct TerminalCell {
    char32_t glyph = U' ';
    TerminalStyle style;
    friend bool operator==(const TerminalCell&, const TerminalCell&) = default;
};

class ScreenWriter {
public:
    // The terminal ncurses has set up (setupterm through newterm) must be
    // the current one; writes go to standard output like ncurses' putp.
    explicit ScreenWriter(ColourDepth depth);

    // The terminal's contents are unknown (the start, a new size, a resume):
    // the next frame clears it and sends every cell.
    void Invalidate(int columns, int rows);

    // One frame of columns x rows cells, row by row, and where the cursor
    // stands (from 0); flushed at its end.
    void Write(std::span<const TerminalCell> cells, int cursorColumn, int cursorRow);

    // Leaves the terminal as ncurses' screen layer last left it, normal
    // attributes and the cursor at the top left, so that its own ending
    // (endwin) moves and resets from where it believes it is.
    void Leave();

private:
    struct Position {
        int column = 0;
        int row = 0;
    };

    void ClearAll();
    void ClearForFrame(std::span<const TerminalCell> cells);
    bool ErasesRest(std::span<const TerminalCell> cells, int column, int row) const;
    void MoveTo(int column, int row, std::span<const TerminalCell> cells);
    void SetStyle(const TerminalStyle& style);
    // The cheapest way on along one row from the cursor's column, or
    // nothing when there is none besides an absolute move.
    std::optional<std::string> AlongRow(int fromColumn, int column, int row, std::span<const TerminalCell> cells) const;
    std::string StyleSequence(const TerminalStyle& style, bool fromNormal) const;
    void Put(const std::string& capability);
    void PutText(std::string_view bytes);

    ColourDepth depth_;
    TerminalCapabilities caps_;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<TerminalCell> shown_;
    bool shownKnown_ = false;
    std::optional<TerminalStyle> current_;
    std::optional<Position> cursor_;
};

}  // namespace kvizomat
