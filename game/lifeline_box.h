// The framed box over the question text in which the phone and the audience
// answer.
#pragma once

#include <string_view>

#include "game/context.h"

namespace kvizomat::game {

inline constexpr int kLifelineBoxTopRow = 2;
inline constexpr int kLifelineBoxInnerWidth = 50;

// Draws the box from column 1 of row 2 to row 7 in the current colours, its
// title set into the top rule after leftRuleLength rule characters.
void DrawLifelineBox(GameContext& context, std::string_view title, int leftRuleLength);

}  // namespace kvizomat::game
