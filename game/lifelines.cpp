// Placeholder until the lifelines land.
#include "game/lifelines.h"

#include <stdexcept>

namespace kvizomat::game {

void ChooseLifeline(GameContext&) { throw std::logic_error("ChooseLifeline is not built yet"); }

}  // namespace kvizomat::game
