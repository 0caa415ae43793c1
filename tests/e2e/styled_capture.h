// A pane captured with its colours (tmux capture-pane -e) as a grid of
// cells. tmux writes a style only where it changes, and a style carries
// over from one line to the next, so the capture is read as one stream.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kvizomat::e2e {

inline constexpr int kDefaultColour = -1;

struct StyledCell {
    char32_t glyph = U' ';
    int foreground = kDefaultColour;  // 0..255, or the terminal's default
    int background = kDefaultColour;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
};

class StyledCapture {
public:
    static StyledCapture Parse(std::string_view captured);

    int Rows() const { return static_cast<int>(rows_.size()); }
    // From 1 at the top left; outside what was captured, a blank cell.
    const StyledCell& At(int column, int row) const;
    // A row's glyphs as UTF-8, trailing blanks removed.
    std::string RowText(int row) const;

private:
    std::vector<std::vector<StyledCell>> rows_;
};

}  // namespace kvizomat::e2e
