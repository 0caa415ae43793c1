// What the game's own bar menus share: items of fixed text on consecutive
// rows, one of them redrawn on a coloured background, and the bar moved as
// every bar menu moves it.
#pragma once

#include <span>
#include <string_view>

#include "common/console/colors.h"
#include "common/console/keys.h"
#include "game/context.h"

namespace kvizomat::game {

enum class ItemPlacement { Column1, Centred };
enum class Highlight { Off, On };

struct BarMenu {
    std::span<const std::string_view> items;
    int firstRow = 1;
    ItemPlacement placement = ItemPlacement::Column1;
    int barBackground = kBlue;
    int textColor = kWhite;
};

// Writes one item on its row: on the bar background when highlighted, on
// black otherwise. The background is black again afterwards.
void DrawBarItem(GameContext& context, const BarMenu& menu, int index, Highlight highlight);

// Draws every item on black, then the bar on the given item.
void DrawBarMenu(GameContext& context, const BarMenu& menu, int selected);

// The item the bar moves to for the key (common/console/menu_bar.h): any
// key but Up and Down leaves it.
int MoveBar(const BarMenu& menu, int selected, KeyStroke key);

}  // namespace kvizomat::game
