// The lifeline menu on the test double: the items and bar widths of every
// state, the bar's moves with the wrap-around and the jump over the blank
// row, the explanation of every item in both versions, Esc, and the
// transition and dispatch tables cell by cell.
#include "game/lifeline_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/console/program_end.h"
#include "common/console/test_double/fake_platform.h"
#include "tests/game/game_rig.h"

namespace kvizomat::game {
namespace {

using namespace kvizomat::testing;

constexpr int kTextColor = 11;
constexpr int kBarColor = 5;
constexpr int kTitleBackground = 1;
constexpr int kTitleTextColor = 14;

// One menu on a fresh screen, with colours no default could stand in for.
struct MenuRun {
    explicit MenuRun(bool withDiacritics = false) {
        Settings& settings = rig.context.settings;
        settings.lifelineTextColor = kTextColor;
        settings.lifelineBarBackground = kBarColor;
        settings.topRowBackground = kTitleBackground;
        settings.topRowTextColor = kTitleTextColor;
        settings.diacritics = withDiacritics ? kSettingOn : kSettingOff;
    }

    // 'U' and 'D' stand for the arrow keys, '1' for F1, 'L' for Left; any
    // other character is typed as itself. Enter ends every script.
    int Run(int state, const std::string& keys) {
        for (const char key : keys) {
            switch (key) {
            case 'U': rig.PressAfterWait(Scan::Up); break;
            case 'D': rig.PressAfterWait(Scan::Down); break;
            case '1': rig.PressAfterWait(Scan::F1); break;
            case 'L': rig.PressAfterWait(Scan::Left); break;
            default: rig.PressAfterWait(static_cast<std::uint8_t>(key)); break;
            }
        }
        rig.PressAfterWait(kKeyEnter);
        return LifelineMenu(rig.context, state);
    }

    // The columns of a row drawn on the bar's background.
    int BarCells(int row) const {
        int cells = 0;
        for (int column = 1; column <= 80; ++column) {
            cells += rig.screen().At(column, row).attribute.background == kBarColor ? 1 : 0;
        }
        return cells;
    }

    ScriptedRandom random;
    GameRig rig{random};
};

struct Item {
    std::string text;  // empty for the blank row
    int width;
};

struct LayoutCase {
    int state;
    std::vector<Item> rows;  // from row 16
};

const std::vector<LayoutCase>& Layouts() {
    static const std::vector<LayoutCase> layouts = {
        {0, {{"50:50", 22}, {"Zavolam Buborovi", 22}, {"Publikum", 22}, {"", 1}, {"Rozmyslel som si to!", 22}}},
        {1, {{"Zavolam Buborovi", 23}, {"Publikum", 23}, {"", 1}, {"Rozmyslel som si to!", 22}}},
        {2, {{"50:50", 23}, {"Publikum", 23}, {"", 1}, {"Rozmyslel som si to!", 23}}},
        {3, {{"50:50", 23}, {"Zavolam Buborovi", 23}, {"", 1}, {"Rozmyslel som si to!", 22}}},
        {12, {{"Publikum", 23}, {"", 1}, {"Rozmyslel som si to!", 23}}},
        {13, {{"Zavolam Buborovi", 23}, {"", 1}, {"Rozmyslel som si to!", 22}}},
        {23, {{"50:50", 23}, {"", 1}, {"Rozmyslel som si to!", 23}}},
    };
    return layouts;
}

// The keys that bring the bar from row 16 to an item: Down for the items
// above the blank row, one Up for the last item.
std::string KeysToItem(const LayoutCase& layout, std::size_t index) {
    return index + 1 == layout.rows.size() ? "U" : std::string(index, 'D');
}

TEST(LifelineMenu, EveryStateShowsItsItemsAndTheBarHasTheItemsWidth) {
    for (const LayoutCase& layout : Layouts()) {
        for (std::size_t index = 0; index < layout.rows.size(); ++index) {
            const Item& chosen = layout.rows[index];
            if (chosen.text.empty()) {
                continue;
            }
            MenuRun menu;
            const int chosenRow = menu.Run(layout.state, KeysToItem(layout, index));
            ASSERT_EQ(chosenRow, 16 + static_cast<int>(index)) << "state=" << layout.state << " item=" << chosen.text;
            for (std::size_t other = 0; other < layout.rows.size(); ++other) {
                const Item& item = layout.rows[other];
                const int row = 16 + static_cast<int>(other);
                const std::string shown = item.text.empty() ? " " : item.text;
                EXPECT_EQ(RegionText(menu.rig.screen(), row, 1, item.width),
                          shown + std::string(static_cast<std::size_t>(item.width) - shown.size(), ' '))
                    << "state=" << layout.state << " row=" << row;
                EXPECT_EQ(menu.rig.screen().At(1, row).attribute.foreground, kTextColor)
                    << "state=" << layout.state << " row=" << row;
                EXPECT_EQ(menu.BarCells(row), other == index ? item.width : 0)
                    << "state=" << layout.state << " row=" << row << " chosen=" << chosen.text;
            }
            const int afterLast = 16 + static_cast<int>(layout.rows.size());
            for (int row = afterLast; row <= 20; ++row) {
                EXPECT_EQ(menu.rig.screen().RowText(row), "") << "state=" << layout.state << " row=" << row;
            }
        }
    }
}

TEST(LifelineMenu, TheBarWrapsAroundAndJumpsOverTheBlankRow) {
    struct Case {
        int state;
        std::string keys;
        int row;
    };
    const Case cases[] = {
        {0, "", 16},
        {0, "D", 17},
        {0, "DD", 18},
        {0, "DDD", 20},
        {0, "DDDD", 16},
        {0, "U", 20},
        {0, "UU", 18},
        {0, "UUU", 17},
        {0, "UUUU", 16},
        {0, "DDDU", 18},
        {12, "D", 18},
        {12, "DD", 16},
        {12, "U", 18},
        {12, "UU", 16},
        {12, "DU", 16},
        {23, "D", 18},
        {23, "DD", 16},
        {23, "U", 18},
        {23, "UDU", 18},
        {1, "DD", 19},
        {1, "DDD", 16},
        {1, "U", 19},
        {1, "UU", 17},
        // Other keys change nothing; the arrows count only as extended keys.
        {0, "x1LHP", 16},
        {0, "HD", 17},
        {12, "xP", 16},
    };
    for (const Case& c : cases) {
        MenuRun menu;
        EXPECT_EQ(menu.Run(c.state, c.keys), c.row) << "state=" << c.state << " keys=" << c.keys;
        for (int row = 16; row <= 20; ++row) {
            EXPECT_EQ(menu.BarCells(row) > 0, row == c.row)
                << "state=" << c.state << " keys=" << c.keys << " row=" << row;
        }
    }
}

// Texts as UTF-8, the way the screen model reads them back.
constexpr const char* kFiftyFiftyPlain = "Zmiznu 2 nespravne odpovede.";
constexpr const char* kFiftyFiftyAccented = "Zmiznú 2 nesprávne odpovede.";
constexpr const char* kPhonePlain = "Vyberiem nahodnu odpoved, ktora nemusi byt spravna.";
constexpr const char* kPhoneAccented = "Vyberiem náhodnú odpoveď, ktorá nemusí byť správna.";
constexpr const char* kPhoneAccentedVariant = "Vyberiem náhodnp odpoveď, ktorá nemusí byť správna.";
constexpr const char* kAudiencePlain = "Skoro nahodne vyberiem percenta k moznostiam.";
constexpr const char* kAudienceAccented = "Skoro náhodne vyberiem percenta k možnostiam.";
constexpr const char* kChangedMindPlain = "Akoze sa nic nestalo.";
constexpr const char* kChangedMindAccented = "Akože sa nič nestalo.";

std::size_t CharacterCount(const std::string& utf8) {
    std::size_t count = 0;
    for (const char byte : utf8) {
        count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

TEST(LifelineMenu, TheBottomRowExplainsTheHighlightedItemInTheChosenVersion) {
    struct Case {
        int state;
        std::string keys;  // from row 16 to the item
        const char* withDiacritics;
        const char* plain;
    };
    const Case cases[] = {
        {0, "", kFiftyFiftyAccented, kFiftyFiftyPlain},
        {0, "D", kPhoneAccented, kPhonePlain},
        {0, "DD", kAudienceAccented, kAudiencePlain},
        {0, "U", kChangedMindAccented, kChangedMindPlain},
        {1, "", kPhoneAccented, kPhonePlain},
        {1, "D", kAudienceAccented, kAudiencePlain},
        {1, "U", kChangedMindAccented, kChangedMindPlain},
        {2, "", kFiftyFiftyAccented, kFiftyFiftyPlain},
        {2, "D", kAudienceAccented, kAudiencePlain},
        {2, "U", kChangedMindAccented, kChangedMindPlain},
        {3, "", kFiftyFiftyAccented, kFiftyFiftyPlain},
        {3, "D", kPhoneAccentedVariant, kPhonePlain},
        {3, "U", kChangedMindAccented, kChangedMindPlain},
        {12, "", kAudienceAccented, kAudiencePlain},
        {12, "U", kChangedMindAccented, kChangedMindPlain},
        {13, "", kPhoneAccentedVariant, kPhonePlain},
        {13, "U", kChangedMindAccented, kChangedMindPlain},
        {23, "", kFiftyFiftyAccented, kFiftyFiftyPlain},
        {23, "U", kChangedMindAccented, kChangedMindPlain},
    };
    for (const Case& c : cases) {
        for (const bool withDiacritics : {true, false}) {
            MenuRun menu(withDiacritics);
            menu.Run(c.state, c.keys);
            // The frame of the wait for Enter shows the row the bar stands on.
            const Screen& frame = menu.rig.LastFrame();
            const std::string expected = withDiacritics ? c.withDiacritics : c.plain;
            const std::size_t column = 40 - CharacterCount(expected) / 2;
            EXPECT_EQ(frame.RowText(25), std::string(column - 1, ' ') + expected)
                << "state=" << c.state << " keys=" << c.keys << " diacritics=" << withDiacritics;
            EXPECT_EQ(frame.At(1, 25).attribute.background, kTitleBackground) << "state=" << c.state;
            EXPECT_EQ(frame.At(static_cast<int>(column), 25).attribute,
                      (Attribute{kTitleTextColor, kTitleBackground, false}))
                << "state=" << c.state << " keys=" << c.keys;
            EXPECT_EQ(frame.At(80, 25).attribute.background, kTitleBackground) << "state=" << c.state;
            // Once a row is chosen the bottom row is black and empty again.
            EXPECT_EQ(menu.rig.screen().RowText(25), "") << "state=" << c.state;
            EXPECT_EQ(menu.rig.screen().At(1, 25).attribute.background, 0) << "state=" << c.state;
            EXPECT_EQ(menu.rig.screen().At(80, 25).attribute.background, 0) << "state=" << c.state;
        }
    }
}

TEST(LifelineMenu, TheExplanationFollowsTheBarAfterEveryKey) {
    MenuRun menu;
    menu.Run(0, "DDxD");
    // One frame per key read: the first item, then after each of the keys.
    std::vector<std::string> explanations;
    for (const Screen& frame : menu.rig.frames) {
        const std::string row = frame.RowText(25);
        explanations.push_back(row.substr(row.find_first_not_of(' ')));
    }
    const std::vector<std::string> expected = {kFiftyFiftyPlain, kPhonePlain, kAudiencePlain, kAudiencePlain,
                                               kChangedMindPlain};
    EXPECT_EQ(explanations, expected);
}

TEST(LifelineMenu, EscEndsTheProgramWithStatusZeroAndLeavesTheScreen) {
    for (const int state : {0, 1, 2, 3, 12, 13, 23}) {
        MenuRun menu;
        menu.rig.PressAfterWait(Scan::Down).PressAfterWait(kKeyEscape).PressAfterWait(kKeyEnter);
        const ProgramOutcome outcome = RunProgram([&] { LifelineMenu(menu.rig.context, state); });
        EXPECT_EQ(outcome.status, 0) << "state=" << state;
        EXPECT_TRUE(outcome.errorLine.empty()) << "state=" << state;
        EXPECT_FALSE(menu.rig.platform.ScriptDone()) << "Enter after Esc must stay unread, state=" << state;
        // Nothing is cleared: the bar still stands where Down took it (over
        // the blank row in the two-item menus), the explanation on row 25.
        const int barRow = state >= 12 ? 18 : 17;
        EXPECT_GT(menu.BarCells(barRow), 0) << "state=" << state;
        EXPECT_NE(menu.rig.screen().RowText(25), "") << "state=" << state;
    }
}

TEST(LifelineTables, EveryCellOfTheTransitionTable) {
    constexpr int kUnchanged = -1;
    struct Case {
        int before;
        int afterFiftyFifty;
        int afterPhone;
        int afterAudience;
    };
    const Case cases[] = {
        {0, 1, 2, 3},
        {1, kUnchanged, 12, 13},
        {2, 12, kUnchanged, 23},
        {3, 13, 23, kUnchanged},
        {12, kUnchanged, kUnchanged, 123},
        {13, kUnchanged, 123, kUnchanged},
        {23, 123, kUnchanged, kUnchanged},
        {123, kUnchanged, kUnchanged, kUnchanged},
    };
    for (const Case& c : cases) {
        const auto expected = [&](int after) { return after == kUnchanged ? c.before : after; };
        EXPECT_EQ(LifelinesUsedAfter(c.before, Lifeline::FiftyFifty), expected(c.afterFiftyFifty))
            << "before=" << c.before;
        EXPECT_EQ(LifelinesUsedAfter(c.before, Lifeline::PhoneFriend), expected(c.afterPhone)) << "before=" << c.before;
        EXPECT_EQ(LifelinesUsedAfter(c.before, Lifeline::Audience), expected(c.afterAudience)) << "before=" << c.before;
        EXPECT_EQ(LifelinesUsedAfter(c.before, Lifeline::None), c.before) << "before=" << c.before;
    }
}

TEST(LifelineTables, AUseMovesTheGameAndTheQuestionRecordEachByItsOwnValue) {
    GameState state;
    state.lifelinesUsed = 1;  // the fifty-fifty went on an earlier question
    state.questionLifelinesUsed = 0;
    RecordLifelineUse(state, Lifeline::PhoneFriend);
    EXPECT_EQ(state.lifelinesUsed, 12);
    EXPECT_EQ(state.questionLifelinesUsed, 2);
    RecordLifelineUse(state, Lifeline::Audience);
    EXPECT_EQ(state.lifelinesUsed, 123);
    EXPECT_EQ(state.questionLifelinesUsed, 23);
}

TEST(LifelineTables, EveryCellOfTheDispatchTable) {
    constexpr Lifeline F = Lifeline::FiftyFifty;
    constexpr Lifeline P = Lifeline::PhoneFriend;
    constexpr Lifeline A = Lifeline::Audience;
    constexpr Lifeline N = Lifeline::None;
    struct Case {
        int state;
        Lifeline rows[5];  // rows 16 to 20
    };
    const Case cases[] = {
        {0, {F, P, A, N, N}},  {1, {P, A, N, N, N}},  {2, {F, A, N, N, N}},  {3, {F, P, N, N, N}},
        {12, {A, N, N, N, N}}, {13, {P, N, N, N, N}}, {23, {F, N, N, N, N}},
    };
    for (const Case& c : cases) {
        for (int row = 16; row <= 20; ++row) {
            EXPECT_EQ(DispatchedLifeline(c.state, row), c.rows[row - 16]) << "state=" << c.state << " row=" << row;
        }
    }
}

}  // namespace
}  // namespace kvizomat::game
