// The explanatory screens: the rules shown at the start of every game and
// the help mode's menu of four pages.
#pragma once

#include "game/context.h"

namespace kvizomat::game {

// The rules, or the notice of the unlimited-lifelines mode; returns after a key.
void HowItWorks(GameContext& context);

// The help mode; never returns: Esc ends the program with status 0.
[[noreturn]] void HelpMenu(GameContext& context);

}  // namespace kvizomat::game
