// The question screen: the options and the prompt, the answer loop and its
// key reader.
#pragma once

#include "game/context.h"
#include "game/judging.h"

namespace kvizomat::game {

void AskAnswer(GameContext& context);
// One read of the answer key and what it calls for: a letter is judged,
// Ctrl+Q walks away, F1 opens the lifeline menu.
AnswerOutcome JudgeAnswer(GameContext& context);
void ComputeCorrectLetter(GameContext& context);

}  // namespace kvizomat::game
