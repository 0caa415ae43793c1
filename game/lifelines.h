// The lifeline menu and its dispatch to the three lifelines.
#pragma once

#include "game/context.h"
#include "game/kit.h"

namespace kvizomat::game {

// The F1 handler of the question screen: refuses when no lifeline is left,
// otherwise offers the menu and runs the chosen lifeline. It ends with the
// title back on row 1 and the cursor where the answer prompt waits.
void ChooseLifeline(GameContext& context);

// Shows a message in the title row and reads keys into lastKey until Enter,
// with the cursor on the answer prompt.
void ShowTitleUntilEnter(GameContext& context, DualText message);

}  // namespace kvizomat::game
