// DOS text-screen semantics: wrapping at the window's right edge, scrolling
// only inside the window, control codes, colour reduction.
#include "common/console/screen.h"

#include "common/console/cp852.h"

namespace kvizomat {
namespace {

int Modulo(int value, int divisor) { return ((value % divisor) + divisor) % divisor; }

const Cell kOutsideCell{};

}  // namespace

Attribute WithTextColor(Attribute attribute, int color) {
    attribute.foreground = static_cast<std::uint8_t>(Modulo(color, 16));
    attribute.blink = color >= 16;
    return attribute;
}

Attribute WithBackground(Attribute attribute, int color) {
    attribute.background = static_cast<std::uint8_t>(Modulo(color, 8));
    return attribute;
}

Screen::Screen() { SetMode(ScreenMode::Columns80); }

void Screen::SetMode(ScreenMode mode) {
    mode_ = mode;
    attribute_ = kNormalAttribute;
    for (auto& row : cells_) {
        row.fill(Cell{});
    }
    ResetWindow();
}

void Screen::SetWindow(int left, int top, int right, int bottom) {
    if (left < 1 || top < 1 || right > Columns() || bottom > Rows() || left > right || top > bottom) {
        return;
    }
    window_ = Rect{left, top, right, bottom};
    cursorColumn_ = left;
    cursorRow_ = top;
}

void Screen::ResetWindow() {
    window_ = Rect{1, 1, Columns(), Rows()};
    cursorColumn_ = 1;
    cursorRow_ = 1;
}

void Screen::MoveCursor(int column, int row) {
    const int absoluteColumn = window_.left + column - 1;
    const int absoluteRow = window_.top + row - 1;
    if (column < 1 || row < 1 || absoluteColumn > window_.right || absoluteRow > window_.bottom) {
        return;
    }
    cursorColumn_ = absoluteColumn;
    cursorRow_ = absoluteRow;
}

void Screen::Clear() {
    for (int row = window_.top; row <= window_.bottom; ++row) {
        for (int column = window_.left; column <= window_.right; ++column) {
            cells_[row - 1][column - 1] = Cell{' ', attribute_};
        }
    }
    cursorColumn_ = window_.left;
    cursorRow_ = window_.top;
}

void Screen::ClearToEndOfRow() {
    for (int column = cursorColumn_; column <= window_.right; ++column) {
        cells_[cursorRow_ - 1][column - 1] = Cell{' ', attribute_};
    }
}

void Screen::ScrollWindowUp() {
    for (int row = window_.top; row < window_.bottom; ++row) {
        for (int column = window_.left; column <= window_.right; ++column) {
            cells_[row - 1][column - 1] = cells_[row][column - 1];
        }
    }
    for (int column = window_.left; column <= window_.right; ++column) {
        cells_[window_.bottom - 1][column - 1] = Cell{' ', attribute_};
    }
}

void Screen::LineFeed() {
    if (cursorRow_ < window_.bottom) {
        ++cursorRow_;
    } else {
        ScrollWindowUp();
    }
}

void Screen::Put(std::uint8_t byte) {
    switch (byte) {
    case 7: return;
    case 8:
        if (cursorColumn_ > window_.left) {
            --cursorColumn_;
        }
        return;
    case 10: LineFeed(); return;
    case 13: cursorColumn_ = window_.left; return;
    default: break;
    }
    cells_[cursorRow_ - 1][cursorColumn_ - 1] = Cell{byte, attribute_};
    if (cursorColumn_ < window_.right) {
        ++cursorColumn_;
    } else {
        cursorColumn_ = window_.left;
        LineFeed();
    }
}

void Screen::Write(std::string_view bytes) {
    for (const char byte : bytes) {
        Put(static_cast<std::uint8_t>(byte));
    }
}

const Cell& Screen::At(int column, int row) const {
    if (column < 1 || row < 1 || column > Columns() || row > Rows()) {
        return kOutsideCell;
    }
    return cells_[row - 1][column - 1];
}

std::string Screen::RowText(int row) const {
    std::string bytes;
    for (int column = 1; column <= Columns(); ++column) {
        bytes += static_cast<char>(At(column, row).glyph);
    }
    // Glyphs only: a stored 7, 8, 10 or 13 is shown as its DOS picture.
    std::string out;
    const auto last = bytes.find_last_not_of(' ');
    for (std::size_t i = 0; last != std::string::npos && i <= last; ++i) {
        out += EncodeUtf8(kCp852ToUnicode[static_cast<std::uint8_t>(bytes[i])]);
    }
    return out;
}

std::string Screen::Text() const {
    std::string out;
    int lastNonEmpty = 0;
    for (int row = 1; row <= Rows(); ++row) {
        if (!RowText(row).empty()) {
            lastNonEmpty = row;
        }
    }
    for (int row = 1; row <= lastNonEmpty; ++row) {
        out += RowText(row);
        if (row < lastNonEmpty) {
            out += '\n';
        }
    }
    return out;
}

}  // namespace kvizomat
