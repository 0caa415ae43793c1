// The information column right of the double line, drawn whole beside each
// question, in the colours of the ladder's groups.
#pragma once

#include "game/context.h"

namespace kvizomat::game {

void DrawInfoColumn(GameContext& context);

// The colour of the level's group of the ladder, which the question of that
// level is written in too.
int LevelColor(const Settings& settings, int level);

}  // namespace kvizomat::game
