// The phone call to Bubor: one sentence, drawn from six kinds of answer,
// typed into a box over the question text.
#pragma once

#include <string>

#include "game/context.h"

namespace kvizomat::game {

// Draws Bubor's sentence for the current question: the phrase of every
// group, the wrong hint and then the kind of answer.
std::string DrawPhoneAnswer(GameContext& context);

// The lifeline: the sentence in its box, the cursor back on the prompt.
void PhoneFriend(GameContext& context);

}  // namespace kvizomat::game
