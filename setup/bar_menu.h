// The bar menu every menu and every list of setup runs: items one per row,
// a highlighted bar that Up and Down move with wrap-around, Enter to choose.
// Esc and every other key leave the bar where it is.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "common/console/console.h"

namespace kvizomat::setup {

enum class BarState { Plain, Highlighted };

// Draws one item plain or under the bar; the menu draws nothing else.
using ItemPainter = std::function<void(int index, BarState state)>;

// Puts the bar on the first item, runs it and returns the index of the item
// on which Enter was pressed. The items themselves are drawn by the caller.
int BarMenu(Console& console, int itemCount, const ItemPainter& paint);

// A fixed item text and the width it is padded to with trailing blanks, so
// that the bar is equally wide on every item of a list.
struct BarItem {
    std::string_view text;
    int width = 0;
};

inline constexpr int kFirstItemRow = 3;
inline constexpr int kItemColumn = 1;

// Writes the padded items in light grey on black, from row 3 at column 1.
void DrawItems(Console& console, std::span<const BarItem> items);

// Writes one padded item at its row in the current text colour, on blue
// under the bar or on black, and puts the cursor back to the row's start.
void PaintItem(Console& console, const BarItem& item, int row, BarState state);

// Runs the bar over items already drawn; returns the chosen index.
int RunItemBar(Console& console, std::span<const BarItem> items);

// Draws the items and runs the bar over them; returns the chosen index.
int ChooseItem(Console& console, std::span<const BarItem> items);

}  // namespace kvizomat::setup
