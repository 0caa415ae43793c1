// The shared bar-menu drawing and movement.
#include "game/bar_menu.h"

#include "common/console/colors.h"
#include "common/console/menu_bar.h"
#include "game/kit.h"

namespace kvizomat::game {

void DrawBarItem(GameContext& context, const BarMenu& menu, int index, Highlight highlight) {
    Console& console = context.console;
    const std::string_view item = menu.items[static_cast<std::size_t>(index)];
    console.SetTextColor(menu.textColor);
    console.SetBackground(highlight == Highlight::On ? menu.barBackground : kBlack);
    console.MoveCursor(1, menu.firstRow + index);
    if (menu.placement == ItemPlacement::Centred) {
        WriteCentred(context, item);
    } else {
        console.Write(item);
    }
    console.SetBackground(kBlack);
}

void DrawBarMenu(GameContext& context, const BarMenu& menu, int selected) {
    const int count = static_cast<int>(menu.items.size());
    for (int index = 0; index < count; ++index) {
        DrawBarItem(context, menu, index, Highlight::Off);
    }
    DrawBarItem(context, menu, selected, Highlight::On);
}

int MoveBar(const BarMenu& menu, int selected, KeyStroke key) {
    return MoveMenuBar(selected, static_cast<int>(menu.items.size()), key).value_or(selected);
}

}  // namespace kvizomat::game
