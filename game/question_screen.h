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

// The colour of the level's group of the ladder, which the question of that
// level is written in too.
int LevelColor(const Settings& settings, int level);

}  // namespace kvizomat::game
