// The menu tree and the running of a menu.
#include "setup/menus.h"

#include <array>
#include <vector>

#include "common/console/program_end.h"
#include "setup/pages.h"
#include "setup/password_pages.h"
#include "setup/reset.h"
#include "setup/screen_kit.h"

namespace kvizomat::setup {
namespace {

constexpr MenuItem Leave(int width) { return {{"Von", width}, Opens::Leave}; }
constexpr MenuItem Page(std::string_view text, int width, const ListPage& page) {
    return {{text, width}, Opens::ColourListPage, nullptr, &page};
}
constexpr MenuItem Choice(std::string_view text, int width, const ListPage& page) {
    return {{text, width}, Opens::ChoicePage, nullptr, &page};
}
constexpr MenuItem Submenu(std::string_view text, int width, const Menu& menu) {
    return {{text, width}, Opens::Submenu, &menu};
}

constexpr int kInfoWidth = 29;
constexpr std::array<MenuItem, 7> kInfoColumnItems{{
    Page("Farba posuvneho riadku", kInfoWidth, pages::kInfoBar),
    {{"Znak zdolanej otazky", kInfoWidth}, Opens::MarkPage},
    Page("Farba otazok 1-4", kInfoWidth, pages::kInfoColour1to4),
    Page("Farba otazok 6-9", kInfoWidth, pages::kInfoColour6to9),
    Page("Farba otazok 11-14", kInfoWidth, pages::kInfoColour11to14),
    Page("Farba garantovanej hranice", kInfoWidth, pages::kGuaranteedColour),
    Leave(kInfoWidth),
}};
constexpr Menu kInfoColumnMenu{"Zmeny: Info Stlpec", Preview::InfoColumn, kInfoColumnItems};

constexpr int kLifelineWidth = 25;
constexpr std::array<MenuItem, 3> kLifelineItems{{
    Page("Farba posuvneho riadku", kLifelineWidth, pages::kLifelineBar),
    Page("Farba textu", kLifelineWidth, pages::kLifelineTextColour),
    Leave(kLifelineWidth),
}};
constexpr Menu kLifelineMenu{"Zmeny: Zoliky", Preview::LifelineMenu, kLifelineItems};

constexpr int kTopRowWidth = 16;
constexpr std::array<MenuItem, 4> kTopRowItems{{
    Page("Farba pozadia", kTopRowWidth, pages::kTopRowBackground),
    Page("Farba textu", kTopRowWidth, pages::kTopRowTextColour),
    {{"Zmen text", 15}, Opens::TopRowText},
    Leave(kTopRowWidth),
}};
constexpr Menu kTopRowMenu{"Zmeny: Horny Riadok", Preview::TopRow, kTopRowItems};

constexpr int kColourTextWidth = 15;
constexpr std::array<MenuItem, 5> kColourTextItems{{
    Submenu("Info Stlpec", kColourTextWidth, kInfoColumnMenu),
    Submenu("Zoliky", kColourTextWidth, kLifelineMenu),
    Submenu("Horny Riadok", kColourTextWidth, kTopRowMenu),
    {{"Heslo", kColourTextWidth}, Opens::PasswordPage},
    Leave(kColourTextWidth),
}};
constexpr Menu kColourTextMenu{"Zmeny: Farba - Text", Preview::None, kColourTextItems};

constexpr int kFilesSoundWidth = 18;
constexpr std::array<MenuItem, 4> kFilesSoundItems{{
    Choice("Diakritika", kFilesSoundWidth, pages::kDiacritics),
    Choice("Otazky", kFilesSoundWidth, pages::kQuestionSource),
    Choice("Zvuk", kFilesSoundWidth, pages::kSound),
    Leave(kFilesSoundWidth),
}};
constexpr Menu kFilesSoundMenu{"Zmeny: Subor - Zvuk", Preview::None, kFilesSoundItems};

constexpr int kMainWidth = 19;
constexpr std::array<MenuItem, 4> kMainItems{{
    Submenu("Farba - Text", kMainWidth, kColourTextMenu),
    Submenu("Subory - Zvuk", kMainWidth, kFilesSoundMenu),
    {{"Reset do normalu", kMainWidth}, Opens::Reset},
    Leave(kMainWidth),
}};
constexpr Menu kMainMenu{"Vyber zmeny", Preview::None, kMainItems, OnLeave::EndProgram};

// Draws the menu screen and runs the bar; returns the chosen item.
const MenuItem& ChooseFrom(Console& console, const Menu& menu) {
    OpenScreen(console, menu.title);
    SettingsPreview(console, menu.preview);
    std::vector<BarItem> items;
    for (const MenuItem& entry : menu.items) {
        items.push_back(entry.item);
    }
    return menu.items[static_cast<std::size_t>(ChooseItem(console, items))];
}

void Open(Console& console, const MenuItem& entry) {
    switch (entry.opens) {
    case Opens::Submenu: RunMenu(console, *entry.submenu); return;
    case Opens::ColourListPage: ColourListPage(console, *entry.page); return;
    case Opens::ChoicePage: ChoicePage(console, *entry.page); return;
    case Opens::MarkPage: MarkPage(console); return;
    case Opens::TopRowText: EnterTopRowText(console); return;
    case Opens::PasswordPage: RunPasswordPage(console); return;
    case Opens::Reset: WriteDefaultSettings(console); return;
    case Opens::Leave: return;
    }
}

}  // namespace

const Menu& MainMenu() { return kMainMenu; }

void RunMenu(Console& console, const Menu& menu) {
    for (;;) {
        const MenuItem& entry = ChooseFrom(console, menu);
        if (entry.opens == Opens::Leave) {
            break;
        }
        Open(console, entry);
    }
    if (menu.onLeave == OnLeave::EndProgram) {
        console.SetBackground(kBlack);
        console.ClearScreen();
        EndProgram(0);
    }
}

}  // namespace kvizomat::setup
