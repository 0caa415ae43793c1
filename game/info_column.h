// The information column right of the double line, drawn whole beside each
// question; its ladder colours come from the question screen's LevelColor.
#pragma once

#include "game/context.h"

namespace kvizomat::game {

void DrawInfoColumn(GameContext& context);

}  // namespace kvizomat::game
