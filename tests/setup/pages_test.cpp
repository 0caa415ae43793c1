// Every settings page: where it opens, its title, its list with the values
// the entries stand for, and the one value it writes.
#include <string>
#include <vector>

#include "tests/setup/setup_session.h"

namespace kvizomat::setup {
namespace {

using namespace kvizomat::testing;

using kvizomat::testing::RegionText;
using PagesTest = SetupTest;

std::string TrimRight(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

enum class Bar { Text, Mark };

struct PageCase {
    const char* title;
    std::vector<int> path;  // items chosen from the main menu to the page
    const char* submenu;
    int downs;
    int ups;
    const char* entry;  // under the bar when Enter is pressed
    int barWidth;
    Bar bar;
    char key;
    const char* value;
};

// The columns line up under the header row, which clang-format would undo.
// clang-format off
const std::vector<PageCase> kPages = {
    // title                                                    path        submenu                 downs ups entry             width bar        key   value
    {"Zmeny: Horny Riadok - Farba Pozadia",                     {0, 2, 0}, "Zmeny: Horny Riadok",   6,    0,  "Biela",          15,   Bar::Text, '"',  "7"},
    {"Zmeny: Horny Riadok - Farba Pozadia",                     {0, 2, 0}, "Zmeny: Horny Riadok",   0,    0,  "Modrá",          15,   Bar::Text, '"',  "1"},
    {"Zmeny: Horny Riadok - Farba Textu",                       {0, 2, 1}, "Zmeny: Horny Riadok",   15,   0,  "Biela",          22,   Bar::Text, '#',  "15"},
    {"Zmeny: Zoliky - Farba posuvneho riadku",                  {0, 1, 0}, "Zmeny: Zoliky",         0,    1,  "Biela",          15,   Bar::Text, '%',  "7"},
    {"Zmeny: Zoliky - Farba textu",                             {0, 1, 1}, "Zmeny: Zoliky",         0,    0,  "Cierna",         22,   Bar::Text, '&',  "0"},
    {"Zmeny: Info Stlpec - Farba posuvneho riadku",             {0, 0, 0}, "Zmeny: Info Stlpec",    2,    0,  "Svetlo Modrá",   15,   Bar::Text, '(',  "3"},
    {"Zmeny: Info Stlpec - Znak zdolanej otazky",               {0, 0, 1}, "Zmeny: Info Stlpec",    6,    0,  "○",              3,    Bar::Mark, ')',  "9"},
    {"Zmeny: Info Stlpec - Znak zdolanej otazky",               {0, 0, 1}, "Zmeny: Info Stlpec",    0,    1,  "▲",              3,    Bar::Mark, ')',  "30"},
    {"Zmeny: Info Stlpec - Farba textu otazok 1-4",             {0, 0, 2}, "Zmeny: Info Stlpec",    4,    0,  "Cervená",        22,   Bar::Text, '*',  "4"},
    {"Zmeny: Info Stlpec - Farba textu otazok 6-9",             {0, 0, 3}, "Zmeny: Info Stlpec",    8,    0,  "Tmavo Sivá",     22,   Bar::Text, '+',  "8"},
    {"Zmeny: Info Stlpec - Farba textu otazok 11-14",           {0, 0, 4}, "Zmeny: Info Stlpec",    0,    2,  "Zltá",           22,   Bar::Text, '/',  "14"},
    {"Zmeny: Info Stlpec - Farba textu garantovanych hranic",   {0, 0, 5}, "Zmeny: Info Stlpec",    3,    0,  "Modro-Zelená",   22,   Bar::Text, ';',  "3"},
    {"Zmeny: Diakitika",                                        {1, 0},    "Zmeny: Subor - Zvuk",   1,    0,  "Bez Diakritiky", 17,   Bar::Text, '<',  "4"},
    {"Zmeny: Zvuk",                                             {1, 1},    "Zmeny: Subor - Zvuk",   2,    0,  "Z obidvoch",     12,   Bar::Text, '=',  "5"},
    {"Zmeny: Zvuk",                                             {1, 1},    "Zmeny: Subor - Zvuk",   1,    0,  "Z programu",     12,   Bar::Text, '=',  "4"},
    {"Zmeny: Zvuk",                                             {1, 2},    "Zmeny: Subor - Zvuk",   1,    0,  "Bez zvuku",      12,   Bar::Text, '>',  "4"},
};
// clang-format on

// Keys that every page ignores, Esc first.
void PressIgnoredKeys(Session& session) { session.Press(kKeyEscape).Type("q5").Press(Scan::F1).Press(kKeyEscape); }

void ExpectBarOn(const Screen& screen, const PageCase& c) {
    const int barRow = BarRow(screen);
    ASSERT_NE(barRow, 0) << "page=" << c.title;
    EXPECT_EQ(BarWidth(screen, barRow), c.barWidth) << "page=" << c.title << " entry=" << c.entry;
    if (c.bar == Bar::Mark) {
        EXPECT_EQ(RegionText(screen, barRow, 1, 3), std::string(" ") + c.entry + " ") << "page=" << c.title;
        EXPECT_EQ(screen.CursorColumn(), 2) << "page=" << c.title;
        EXPECT_EQ(screen.CursorRow(), barRow) << "page=" << c.title;
    } else {
        EXPECT_EQ(TrimRight(RegionText(screen, barRow, 1, c.barWidth)), c.entry) << "page=" << c.title;
        // The cursor goes back to the start of the bar's row.
        EXPECT_EQ(screen.CursorColumn(), 1) << "page=" << c.title;
        EXPECT_EQ(screen.CursorRow(), barRow) << "page=" << c.title;
    }
}

TEST_F(PagesTest, EveryPageOpensFromItsItemAndWritesOnlyItsKey) {
    for (const PageCase& c : kPages) {
        ASSERT_NE(ValueOf(kDistinctFile, c.key), c.value) << "the case would not show a write: page=" << c.title;
        WriteSettings(kDistinctFile);

        Session onPage;
        onPage.Open(c.path);
        PressIgnoredKeys(onPage);
        onPage.Down(c.downs).Up(c.ups);
        ASSERT_FALSE(onPage.Run()) << "page=" << c.title;
        const Screen& page = onPage.screen();
        EXPECT_EQ(Trimmed(page, 1), c.title) << "page=" << c.title;
        const int titleColumn = 40 - static_cast<int>(std::string_view(c.title).size() / 2);
        EXPECT_NE(page.At(titleColumn, 1).glyph, ' ') << "page=" << c.title;
        EXPECT_EQ(page.At(titleColumn - 1, 1).glyph, ' ') << "page=" << c.title;
        ExpectBarOn(page, c);
        EXPECT_EQ(Settings(), kDistinctFile) << "nothing is written before Enter: page=" << c.title;

        Session chosen;
        chosen.Open(c.path);
        PressIgnoredKeys(chosen);
        chosen.Down(c.downs).Up(c.ups).Enter();
        ASSERT_FALSE(chosen.Run()) << "page=" << c.title;
        EXPECT_EQ(Settings(), WithValue(kDistinctFile, c.key, c.value)) << "page=" << c.title;
        EXPECT_EQ(Trimmed(chosen.screen(), 1), c.submenu) << "page=" << c.title;
        EXPECT_EQ(BarRow(chosen.screen()), 3) << "page=" << c.title;
    }
}

struct Entry {
    const char* name;
    const char* value;
    int width = 0;  // when the entries of a list differ in width
};

struct ListCase {
    const char* list;
    std::vector<int> path;
    char key;
    int width;
    Bar bar;
    std::vector<Entry> entries;
};

const std::vector<Entry> kTextColours = {
    {"Cierna", "0"},          {"Modrá", "1"},           {"Zelená", "2"},         {"Modro-Zelená", "3"},
    {"Cervená", "4"},         {"Fialová", "5"},         {"Hnedá", "6"},          {"Svetlo Sivá", "7"},
    {"Tmavo Sivá", "8"},      {"Svetlo Modrá", "9"},    {"Svetlo Zelená", "10"}, {"Svetlo Modro-Zelená", "11"},
    {"Svetlo Cervená", "12"}, {"Svetlo Fialová", "13"}, {"Zltá", "14"},          {"Biela", "15"},
};

const std::vector<ListCase> kLists = {
    {"text colours", {0, 2, 1}, '#', 22, Bar::Text, kTextColours},
    {"backgrounds",
     {0, 2, 0},
     '"',
     15,
     Bar::Text,
     {{"Modrá", "1"},
      {"Zelená", "2"},
      {"Svetlo Modrá", "3"},
      {"Cervená", "4"},
      {"Fialová", "5"},
      {"Hnedá", "6"},
      {"Biela", "7"}}},
    {"marks",
     {0, 0, 1},
     ')',
     3,
     Bar::Mark,
     {{"☺", "1"},
      {"☻", "2"},
      {"♥", "3"},
      {"♦", "4"},
      {"♣", "5"},
      {"♠", "6"},
      {"○", "9"},
      {"♂", "11"},
      {"♀", "12"},
      {"☼", "15"},
      {"↑", "24"},
      {"▲", "30"}}},
    {"diacritics", {1, 0}, '<', 0, Bar::Text, {{"S Diakritikou", "3", 16}, {"Bez Diakritiky", "4", 17}}},
    {"question source", {1, 1}, '=', 12, Bar::Text, {{"Zo suboru", "3"}, {"Z programu", "4"}, {"Z obidvoch", "5"}}},
    {"sound", {1, 2}, '>', 12, Bar::Text, {{"So zvukom", "3"}, {"Bez zvuku", "4"}}},
};

TEST_F(PagesTest, EveryEntryOfEveryListWritesItsValue) {
    for (const ListCase& c : kLists) {
        for (std::size_t i = 0; i < c.entries.size(); ++i) {
            const Entry& entry = c.entries[i];
            WriteSettings(kDefaultFile);
            Session session;
            session.Open(c.path).Down(static_cast<int>(i));
            ASSERT_FALSE(session.Run()) << "list=" << c.list << " entry=" << entry.name;
            const Screen& screen = session.screen();
            const int row = 3 + static_cast<int>(i);
            ASSERT_EQ(BarRow(screen), row) << "list=" << c.list << " entry=" << entry.name;
            const int width = entry.width != 0 ? entry.width : c.width;
            EXPECT_EQ(BarWidth(screen, row), width) << "list=" << c.list << " entry=" << entry.name;
            if (c.bar == Bar::Mark) {
                EXPECT_EQ(RegionText(screen, row, 2, 2), entry.name) << "list=" << c.list << " index=" << i;
            } else {
                EXPECT_EQ(TrimRight(RegionText(screen, row, 1, width)), entry.name) << "list=" << c.list;
            }
            // One past the last entry the list has ended.
            EXPECT_EQ(screen.At(c.bar == Bar::Mark ? 2 : 1, 3 + static_cast<int>(c.entries.size())).glyph, ' ')
                << "list=" << c.list;

            Session chosen;
            chosen.Open(c.path).Down(static_cast<int>(i)).Enter();
            ASSERT_FALSE(chosen.Run()) << "list=" << c.list << " entry=" << entry.name;
            EXPECT_EQ(ValueOf(Settings(), c.key), entry.value) << "list=" << c.list << " entry=" << entry.name;
        }
    }
}

TEST_F(PagesTest, TheDiacriticsPageShowsItsDemonstrationInCodePage852) {
    WriteSettings(kDistinctFile);
    Session session;
    session.Open({1, 0});
    ASSERT_FALSE(session.Run());
    EXPECT_EQ(WholeScreen(session.screen()), Golden("diacritics_page.txt"));
    const Screen& screen = session.screen();
    // The letters are stored as their CP852 codes: ž, ä and č.
    EXPECT_EQ(screen.At(22, 3).glyph, 0xA7);
    EXPECT_EQ(screen.At(29, 3).glyph, 0x84);
    EXPECT_EQ(screen.At(31, 3).glyph, 0x9F);
    for (int column = 17; column <= 35; ++column) {
        EXPECT_EQ(screen.At(column, 3).attribute, (Attribute{7, 0, false})) << "column=" << column;
    }
}

TEST_F(PagesTest, TheMarkBarIsABlankTheMarkAndABlankOnBlue) {
    WriteSettings(kDistinctFile);
    Session session;
    session.Open({0, 0, 1}).Down(3).Up(1);
    ASSERT_FALSE(session.Run());
    const Screen& screen = session.screen();
    for (int row = 3; row <= 14; ++row) {
        const int background = row == 5 ? 1 : 0;
        for (int column = 1; column <= 3; ++column) {
            EXPECT_EQ(screen.At(column, row).attribute.background, background) << "row=" << row << " column=" << column;
        }
        EXPECT_EQ(screen.At(4, row).attribute.background, 0) << "row=" << row;
        EXPECT_EQ(screen.At(1, row).glyph, ' ') << "row=" << row;
        EXPECT_EQ(screen.At(3, row).glyph, ' ') << "row=" << row;
        EXPECT_EQ(screen.At(2, row).attribute.foreground, 7) << "row=" << row;
    }
    EXPECT_EQ(screen.At(2, 5).glyph, 3);
    EXPECT_EQ(screen.CursorColumn(), 2);
    EXPECT_EQ(screen.CursorRow(), 5);
}

}  // namespace
}  // namespace kvizomat::setup
