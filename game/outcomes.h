// What comes of an answer: praise, the wrong-answer and walk-away sequences
// with their sums, and the winning sequence.
#pragma once

#include "game/context.h"

namespace kvizomat::game {

void CorrectAnswer(GameContext& context);
void WrongAnswer(GameContext& context);
void WalkAway(GameContext& context);
void WinningSequence(GameContext& context);

}  // namespace kvizomat::game
