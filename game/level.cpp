// Placeholder until the level procedure lands.
#include "game/level.h"

#include <stdexcept>

namespace kvizomat::game {

void AdvanceLevel(GameContext&) { throw std::logic_error("AdvanceLevel is not built yet"); }
void PlayLevel(GameContext&, int) { throw std::logic_error("PlayLevel is not built yet"); }

}  // namespace kvizomat::game
