// The game side of the question files: the choice of a file with its
// completeness check, and the reading of one level's question.
#pragma once

#include <string_view>

#include "game/context.h"

namespace kvizomat::game {

// Lets the player choose a question file and checks that it covers all
// fifteen levels; sets questionFileName, or ends the program.
void SelectQuestionFile(GameContext& context);
// Fills the question of the level from the chosen file and shows its text.
void LoadFileQuestion(GameContext& context, std::string_view levelText);

}  // namespace kvizomat::game
