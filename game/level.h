// The level procedure: advance the level, draw the question screen, fill
// the question from the bank or the file, and hand over to the answer input.
#pragma once

#include "game/context.h"

namespace kvizomat::game {

void AdvanceLevel(GameContext& context);
void PlayLevel(GameContext& context, int level);

}  // namespace kvizomat::game
