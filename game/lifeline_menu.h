// The lifeline menu: which items a menu state offers and how wide its bar
// is, what the bottom row says about the highlighted item, how the bar moves,
// which lifeline a chosen row runs, and how a used lifeline changes the
// record of used ones.
#pragma once

#include <optional>
#include <string_view>

#include "game/context.h"
#include "game/kit.h"

namespace kvizomat::game {

enum class Lifeline { None, FiftyFifty, PhoneFriend, Audience };

enum class MenuMove { Up, Down };

inline constexpr int kMenuFirstRow = 16;

struct MenuItem {
    std::string_view text;
    int width = 0;  // of the padded item and of the highlighted bar
};

// The item on a row of a state's menu; nothing when the row is outside it.
// A blank row is an item of one space.
std::optional<MenuItem> MenuItemAt(int state, int row);
// The last row of a state's menu, the one of "Rozmyslel som si to!".
int MenuLastRow(int state);
// The explanation of the item on a row; nothing for the blank row.
std::optional<DualText> MenuExplanation(int state, int row);
// Where the bar goes from a row, jumping over the blank row.
int NextMenuRow(int state, int row, MenuMove move);
// The lifeline a chosen row runs; Lifeline::None for the last item.
Lifeline DispatchedLifeline(int state, int row);
// The record of used lifelines after one more; a use the record cannot take
// leaves it unchanged.
int LifelinesUsedAfter(int before, Lifeline lifeline);
// Applies LifelinesUsedAfter to the game's record and the question's.
void RecordLifelineUse(GameState& state, Lifeline lifeline);

// Shows a message in the title row and reads keys into lastKey until Enter,
// with the cursor on the answer prompt: the refusals of the menu and of the
// fifty-fifty.
void ShowTitleUntilEnter(GameContext& context, DualText message);

// Shows the menu of a state on rows 16 onwards, with the explanation of the
// highlighted item on row 25, and returns the chosen row. Esc ends the
// program with status 0.
int LifelineMenu(GameContext& context, int state);

}  // namespace kvizomat::game
