// The menu tree of setup: the main menu "Vyber zmeny", its submenus and what
// each item opens. Every menu is drawn from scratch, with the bar on its
// first item, each time it is shown; only "Von" leaves it.
#pragma once

#include <span>
#include <string_view>

#include "common/console/console.h"
#include "setup/bar_menu.h"
#include "setup/page_tables.h"
#include "setup/previews.h"

namespace kvizomat::setup {

struct Menu;

enum class Opens { Submenu, ColourListPage, ChoicePage, MarkPage, TopRowText, PasswordPage, Reset, Leave };

struct MenuItem {
    BarItem item;
    Opens opens = Opens::Leave;
    const Menu* submenu = nullptr;
    const ListPage* page = nullptr;
};

// What the menu's "Von" does.
enum class OnLeave { ReturnToMenuAbove, EndProgram };

struct Menu {
    std::string_view title;
    Preview preview = Preview::None;
    std::span<const MenuItem> items;
    OnLeave onLeave = OnLeave::ReturnToMenuAbove;
};

const Menu& MainMenu();

// Draws the menu and runs it until its "Von" is chosen. The main menu's "Von"
// clears the screen and ends the program.
void RunMenu(Console& console, const Menu& menu);

}  // namespace kvizomat::setup
