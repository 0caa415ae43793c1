// The question screen: the information column, the options and the prompt,
// the answer loop and its key reader.
#pragma once

#include "game/context.h"

namespace kvizomat::game {

void DrawInfoColumn(GameContext& context);
void AskAnswer(GameContext& context);
void JudgeAnswer(GameContext& context);
void MarkingMessage(GameContext& context);
void ComputeCorrectLetter(GameContext& context);

}  // namespace kvizomat::game
