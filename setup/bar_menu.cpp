// The bar menu and the plain item lists it runs over.
#include "setup/bar_menu.h"

#include <optional>
#include <string>

#include "common/console/menu_bar.h"
#include "setup/screen_kit.h"

namespace kvizomat::setup {

int BarMenu(Console& console, int itemCount, const ItemPainter& paint) {
    int current = 0;
    paint(current, BarState::Highlighted);
    for (;;) {
        const KeyStroke key = console.ReadKeyStroke();
        if (key.Is(kKeyEnter)) {
            return current;
        }
        const std::optional<int> next = MoveMenuBar(current, itemCount, key);
        if (!next) {
            continue;
        }
        paint(current, BarState::Plain);
        current = *next;
        paint(current, BarState::Highlighted);
    }
}

void DrawItems(Console& console, std::span<const BarItem> items) {
    console.SetTextColor(kLightGrey);
    int row = kFirstItemRow;
    for (const BarItem& item : items) {
        PaintItem(console, item, row++, BarState::Plain);
    }
}

void PaintItem(Console& console, const BarItem& item, int row, BarState state) {
    std::string padded(item.text);
    if (static_cast<int>(padded.size()) < item.width) {
        padded.resize(static_cast<std::size_t>(item.width), ' ');
    }
    console.SetBackground(state == BarState::Highlighted ? kBlue : kBlack);
    console.MoveCursor(kItemColumn, row);
    console.Write(padded);
    console.MoveCursor(kItemColumn, row);
    // Whatever follows a list draws on black.
    console.SetBackground(kBlack);
}

int RunItemBar(Console& console, std::span<const BarItem> items) {
    return BarMenu(console, static_cast<int>(items.size()), [&](int index, BarState state) {
        PaintItem(console, items[static_cast<std::size_t>(index)], kFirstItemRow + index, state);
    });
}

int ChooseItem(Console& console, std::span<const BarItem> items) {
    DrawItems(console, items);
    return RunItemBar(console, items);
}

}  // namespace kvizomat::setup
