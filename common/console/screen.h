// The text screen as a DOS program sees it: 80×25 or 40×25 cells of one
// CP852 byte and an attribute, a current attribute, a cursor and a window
// that confines output. It is a pure value: the terminal backend draws it and
// the tests read it, and neither can change how the programs' writes behave.
//
// Columns and rows count from 1 at the top left. Cursor positions given to
// and read from the model are relative to the window, as on DOS.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kvizomat {

inline constexpr int kScreenRows = 25;
inline constexpr int kMaxScreenColumns = 80;

enum class ScreenMode { Columns80, Columns40 };

struct Attribute {
    std::uint8_t foreground = 7;  // 0..15
    std::uint8_t background = 0;  // 0..7
    bool blink = false;
    friend bool operator==(const Attribute&, const Attribute&) = default;
};

inline constexpr Attribute kNormalAttribute{};

struct Cell {
    std::uint8_t glyph = ' ';
    Attribute attribute;
    friend bool operator==(const Cell&, const Cell&) = default;
};

struct Rect {
    int left = 1;
    int top = 1;
    int right = kMaxScreenColumns;
    int bottom = kScreenRows;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Text colour n is colour n mod 16, blinking from 16 on; background n is
// n mod 8. Any integer is reduced, whatever a hand-edited file held.
Attribute WithTextColor(Attribute attribute, int color);
Attribute WithBackground(Attribute attribute, int color);

class Screen {
public:
    Screen();

    ScreenMode Mode() const { return mode_; }
    int Columns() const { return mode_ == ScreenMode::Columns80 ? 80 : 40; }
    int Rows() const { return kScreenRows; }

    // Clears the screen and resets the window and the attribute to normal.
    void SetMode(ScreenMode mode);

    void SetTextColor(int color) { attribute_ = WithTextColor(attribute_, color); }
    void SetBackground(int color) { attribute_ = WithBackground(attribute_, color); }
    void SetNormalAttribute() { attribute_ = kNormalAttribute; }
    Attribute CurrentAttribute() const { return attribute_; }

    // An invalid rectangle is ignored. The cursor goes to the window's top left.
    void SetWindow(int left, int top, int right, int bottom);
    void ResetWindow();
    Rect Window() const { return window_; }

    // Relative to the window; a position outside it is ignored.
    void MoveCursor(int column, int row);
    int CursorColumn() const { return cursorColumn_ - window_.left + 1; }
    int CursorRow() const { return cursorRow_ - window_.top + 1; }
    int CursorScreenColumn() const { return cursorColumn_; }
    int CursorScreenRow() const { return cursorRow_; }

    // Blanks the window in the current attribute and homes the cursor.
    void Clear();
    // Blanks from the cursor to the window's right edge; the cursor stays.
    void ClearToEndOfRow();

    // One byte as DOS writes it: 7 writes nothing (the console beeps for
    // it), 8 backspace, 10 line feed, 13 carriage return; every other byte
    // is a glyph.
    void Put(std::uint8_t byte);
    void Write(std::string_view bytes);

    // Absolute position; outside the screen gives a blank normal cell.
    const Cell& At(int column, int row) const;

    // A row as UTF-8, trailing blanks removed; the whole screen likewise,
    // rows joined by '\n' and trailing empty rows removed.
    std::string RowText(int row) const;
    std::string Text() const;

private:
    void LineFeed();
    void ScrollWindowUp();

    ScreenMode mode_ = ScreenMode::Columns80;
    std::array<std::array<Cell, kMaxScreenColumns>, kScreenRows> cells_{};
    Attribute attribute_ = kNormalAttribute;
    Rect window_{};
    int cursorColumn_ = 1;
    int cursorRow_ = 1;
};

}  // namespace kvizomat
