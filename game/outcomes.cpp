// Placeholder until the outcomes land.
#include "game/outcomes.h"

#include <stdexcept>

namespace kvizomat::game {

void CorrectAnswer(GameContext&) { throw std::logic_error("CorrectAnswer is not built yet"); }
void WrongAnswer(GameContext&) { throw std::logic_error("WrongAnswer is not built yet"); }
void WalkAway(GameContext&) { throw std::logic_error("WalkAway is not built yet"); }
void WinningSequence(GameContext&) { throw std::logic_error("WinningSequence is not built yet"); }

}  // namespace kvizomat::game
