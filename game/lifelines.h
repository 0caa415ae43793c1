// The lifeline menu and its dispatch to the three lifelines.
#pragma once

#include "game/context.h"

namespace kvizomat::game {

// The F1 handler of the question screen.
void ChooseLifeline(GameContext& context);

}  // namespace kvizomat::game
