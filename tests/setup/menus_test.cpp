// The menu tree: drawing from scratch, the bar, its widths and the ways out.
#include <string>
#include <vector>

#include "tests/setup/setup_session.h"

namespace kvizomat::setup {
namespace {

using namespace kvizomat::testing;

using MenusTest = SetupTest;

TEST_F(MenusTest, TheMainMenuIsShownAtOnceWithTheBarOnItsFirstItem) {
    Session session;
    ASSERT_FALSE(session.Run());
    EXPECT_EQ(WholeScreen(session.screen()), Golden("main_menu.txt"));
    EXPECT_EQ(BarRow(session.screen()), 3);
    for (int column = 1; column <= 80; ++column) {
        const Attribute title = session.screen().At(column, 1).attribute;
        ASSERT_EQ(title.background, 1) << "column=" << column;
        if (session.screen().At(column, 1).glyph != ' ') {
            EXPECT_EQ(title.foreground, 15) << "column=" << column;
        }
    }
    EXPECT_EQ(session.screen().At(1, 3).attribute.foreground, 7);
    EXPECT_EQ(session.screen().At(1, 4).attribute, (Attribute{7, 0, false}));
    EXPECT_FALSE(SettingsExist());
}

TEST_F(MenusTest, AMenuLeftAndReopenedIsDrawnFromScratch) {
    Session session;
    // Into "Subory - Zvuk", the bar moved and back, then out by "Von".
    session.Open({1}).Down(2).Up(1).Down(2).Enter();
    ASSERT_FALSE(session.Run());
    EXPECT_EQ(WholeScreen(session.screen()), Golden("main_menu.txt"));
    EXPECT_EQ(BarRow(session.screen()), 3);
}

struct WidthCase {
    const char* menu;
    std::vector<int> path;  // items chosen from the main menu down
    int downs;              // bar moves in the menu itself
    int barWidth;
};

TEST_F(MenusTest, TheBarCoversExactlyThePaddedWidthOfEachItem) {
    const std::vector<WidthCase> cases = {
        {"Vyber zmeny", {}, 0, 19},
        {"Vyber zmeny", {}, 3, 19},
        {"Zmeny: Farba - Text", {0}, 0, 15},
        {"Zmeny: Farba - Text", {0}, 4, 15},
        {"Zmeny: Info Stlpec", {0, 0}, 0, 29},
        {"Zmeny: Info Stlpec", {0, 0}, 5, 29},
        {"Zmeny: Zoliky", {0, 1}, 1, 25},
        {"Zmeny: Horny Riadok", {0, 2}, 1, 16},
        {"Zmeny: Horny Riadok", {0, 2}, 2, 15},
        {"Zmeny: Subor - Zvuk", {1}, 3, 18},
    };
    WriteSettings(kDistinctFile);
    for (const WidthCase& c : cases) {
        Session session;
        session.Open(c.path).Down(c.downs);
        ASSERT_FALSE(session.Run()) << "menu=" << c.menu;
        const Screen& screen = session.screen();
        EXPECT_EQ(Trimmed(screen, 1), c.menu) << "menu=" << c.menu;
        const int row = 3 + c.downs;
        EXPECT_EQ(BarRow(screen), row) << "menu=" << c.menu << " downs=" << c.downs;
        EXPECT_EQ(BarWidth(screen, row), c.barWidth) << "menu=" << c.menu << " downs=" << c.downs;
        EXPECT_EQ(screen.CursorColumn(), 1) << "menu=" << c.menu << " downs=" << c.downs;
        EXPECT_EQ(screen.CursorRow(), row) << "menu=" << c.menu << " downs=" << c.downs;
        // The items not under the bar lie on black over the same width.
        const int other = c.downs == 0 ? 4 : 3;
        EXPECT_EQ(BarWidth(screen, other), 0) << "menu=" << c.menu;
    }
}

struct WrapCase {
    const char* menu;
    std::vector<int> path;
    int items;
};

TEST_F(MenusTest, TheBarWrapsAroundBothEnds) {
    const std::vector<WrapCase> cases = {
        {"Vyber zmeny", {}, 4},       {"Zmeny: Farba - Text", {0}, 5},    {"Zmeny: Info Stlpec", {0, 0}, 7},
        {"Zmeny: Zoliky", {0, 1}, 3}, {"Zmeny: Horny Riadok", {0, 2}, 4}, {"Zmeny: Subor - Zvuk", {1}, 4},
    };
    WriteSettings(kDistinctFile);
    for (const WrapCase& c : cases) {
        Session up;
        up.Open(c.path).Up();
        ASSERT_FALSE(up.Run()) << "menu=" << c.menu;
        EXPECT_EQ(BarRow(up.screen()), 2 + c.items) << "menu=" << c.menu << ": Up on the first item";
        EXPECT_EQ(kvizomat::testing::RegionText(up.screen(), 2 + c.items, 1, 4), "Von ") << "menu=" << c.menu;

        Session down;
        down.Open(c.path).Down(c.items);
        ASSERT_FALSE(down.Run()) << "menu=" << c.menu;
        EXPECT_EQ(BarRow(down.screen()), 3) << "menu=" << c.menu << ": Down on the last item";
    }
}

TEST_F(MenusTest, OtherKeysLeaveTheBarWhereItIs) {
    Session session;
    session.Down();
    // Esc, letters, digits, a function key, and the plain codes that share
    // the arrows' scan codes.
    session.Press(kKeyEscape).Type("aZ7").Press(Scan::F1).Press(Scan::Left).Press(72).Press(80).Press(kKeyCtrlQ);
    ASSERT_FALSE(session.Run());
    EXPECT_EQ(BarRow(session.screen()), 4);
    EXPECT_EQ(Trimmed(session.screen(), 1), "Vyber zmeny");
}

TEST_F(MenusTest, EscInASubmenuDoesNotLeaveIt) {
    Session session;
    session.Open({0}).Press(kKeyEscape).Press(kKeyEscape).Down();
    ASSERT_FALSE(session.Run());
    EXPECT_EQ(Trimmed(session.screen(), 1), "Zmeny: Farba - Text");
    EXPECT_EQ(BarRow(session.screen()), 4);
}

struct VonCase {
    const char* menu;
    std::vector<int> path;  // down to the menu, then its "Von"
    const char* above;
};

TEST_F(MenusTest, VonReturnsToTheMenuAboveWithItsBarOnTheFirstItem) {
    const std::vector<VonCase> cases = {
        {"Zmeny: Farba - Text", {0, 4}, "Vyber zmeny"},
        {"Zmeny: Subor - Zvuk", {1, 3}, "Vyber zmeny"},
        {"Zmeny: Info Stlpec", {0, 0, 6}, "Zmeny: Farba - Text"},
        {"Zmeny: Zoliky", {0, 1, 2}, "Zmeny: Farba - Text"},
        {"Zmeny: Horny Riadok", {0, 2, 3}, "Zmeny: Farba - Text"},
    };
    WriteSettings(kDistinctFile);
    for (const VonCase& c : cases) {
        Session session;
        session.Open(c.path);
        ASSERT_FALSE(session.Run()) << "menu=" << c.menu;
        EXPECT_EQ(Trimmed(session.screen(), 1), c.above) << "menu=" << c.menu;
        EXPECT_EQ(BarRow(session.screen()), 3) << "menu=" << c.menu;
    }
}

TEST_F(MenusTest, VonInTheMainMenuClearsTheScreenAndEndsWithStatusZero) {
    WriteSettings(kDistinctFile);
    Session session;
    session.Up().Enter();
    const auto outcome = session.Run();
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->status, 0);
    EXPECT_TRUE(outcome->errorLine.empty());
    EXPECT_EQ(session.screen().Text(), "");
    EXPECT_EQ(BarRow(session.screen()), 0);
    EXPECT_EQ(Settings(), kDistinctFile);
}

TEST_F(MenusTest, ASubmenuWithAPreviewShowsItOnEveryDrawing) {
    WriteSettings(kDefaultFile);
    Session session;
    session.Open({0, 0});
    ASSERT_FALSE(session.Run());
    EXPECT_EQ(WholeScreen(session.screen()), Golden("info_column_menu.txt"));
}

}  // namespace
}  // namespace kvizomat::setup
