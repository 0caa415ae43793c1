// The lifeline menu and its dispatch to the three lifelines.
#pragma once

#include "game/context.h"
#include "game/judging.h"

namespace kvizomat::game {

// The F1 handler of the question screen: refuses when no lifeline is left,
// otherwise offers the menu and runs the chosen lifeline. It ends with the
// title back on row 1 and the cursor where the answer prompt waits. What
// the fifty-fifty's answer read came to is passed on; after anything else
// the answer is still open.
AnswerOutcome ChooseLifeline(GameContext& context);

}  // namespace kvizomat::game
