// The information column right of the double line: the player, the
// lifelines still left and the prize ladder with the player's progress.
#include "game/info_column.h"

#include <array>
#include <string>

#include "common/console/text.h"
#include "common/console/colors.h"
#include "game/kit.h"
#include "game/ladders.h"

namespace kvizomat::game {
namespace {

using namespace kvizomat::literals;

constexpr int kLabelColumn = 59;
constexpr int kSeparatorColumn = 56;
constexpr int kLadderBottomRow = 25;

constexpr DualText kPlayerLabel{"Hráč:"_cp, "Hrac:"};
constexpr DualText kLifelineKey{"F1 - Žolík"_cp, "F1 - Zolik"};
constexpr DualText kWalkAwayKey{"Ctrl+Q - Končím"_cp, "Ctrl+Q - Koncim"};

// Each slot keeps its place; a used one turns into blanks. The two versions
// start at different columns, so their trailing blanks differ too.
struct LifelineSlots {
    int lifelinesUsed;
    DualText text;
};

constexpr std::array<LifelineSlots, 7> kLifelineSlots = {{
    {0, {"( 1 )  ( 2 )  ( 3 )", "( 1 )  ( 2 )  ( 3 )"}},
    {1, {"       ( 2 )  ( 3 )", "       ( 2 )  ( 3 )"}},
    {2, {"( 1 )         ( 3 )", "( 1 )         ( 3 )"}},
    {3, {"( 1 )  ( 2 ) ", "( 1 )  ( 2 )    "}},
    {12, {"              ( 3 )", "              ( 3 )"}},
    {13, {"       ( 2 ) ", "       ( 2 )    "}},
    {23, {"( 1 )    ", "( 1 )    "}},
}};
constexpr int kSlotsColumnWithDiacritics = 59;
constexpr int kSlotsColumnPlain = 57;

void DrawLifelineRows(GameContext& context) {
    Console& console = context.console;
    console.MoveCursor(kLabelColumn, 5);
    if (context.state.lifelinesUsed == kAllLifelinesUsed) {
        console.Write(PickText(context, kWalkAwayKey));
        return;
    }
    console.Write(PickText(context, kLifelineKey));
    console.MoveCursor(WithDiacritics(context) ? kSlotsColumnWithDiacritics : kSlotsColumnPlain, 6);
    for (const LifelineSlots& slots : kLifelineSlots) {
        if (slots.lifelinesUsed == context.state.lifelinesUsed) {
            console.Write(PickText(context, slots.text));
        }
    }
    console.WriteLine();
    console.MoveCursor(kLabelColumn, 7);
    console.Write(PickText(context, kWalkAwayKey));
}

// Level 10 and up start one column further left, so the colons line up.
void DrawLadder(GameContext& context) {
    Console& console = context.console;
    for (int level = 1; level <= kLevelCount; ++level) {
        console.SetTextColor(LevelColor(context.settings, level));
        console.MoveCursor(level <= 9 ? kLabelColumn : kLabelColumn - 1, kLadderBottomRow - level);
        console.Write(std::to_string(level));
        if (level < context.state.level) {
            console.Write(": ");
            console.Write(static_cast<char>(context.settings.passedMark));
            console.Write(" ");
        } else {
            console.Write(":   ");
        }
        console.Write(PrizeOf(kDisplayLadder, level));
    }
}

}  // namespace

int LevelColor(const Settings& settings, int level) {
    switch (GroupOf(level)) {
    case LevelGroup::OneToFour: return settings.infoColor1to4;
    case LevelGroup::SixToNine: return settings.infoColor6to9;
    case LevelGroup::ElevenToFourteen: return settings.infoColor11to14;
    case LevelGroup::Guaranteed: break;
    }
    return settings.guaranteedColor;
}

void DrawInfoColumn(GameContext& context) {
    Console& console = context.console;
    console.ClearScreen();
    DrawTitleRow(context, context.settings.topRowText, 1);
    console.SetTextColor(kWhite);
    console.MoveCursor(kLabelColumn, 2);
    console.WriteLine(PickText(context, kPlayerLabel));
    console.MoveCursor(kLabelColumn, 3);
    console.SetTextColor(kGreen);
    console.Write(context.state.playerName);
    console.SetTextColor(kWhite);
    for (int row = 2; row <= kScreenRows; ++row) {
        console.MoveCursor(kSeparatorColumn, row);
        console.Write("║"_cp);
    }
    DrawLifelineRows(context);
    DrawLadder(context);
    console.SetTextColor(LevelColor(context.settings, context.state.level));
}

}  // namespace kvizomat::game
