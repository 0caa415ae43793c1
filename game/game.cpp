// The quiz game's entry point.
#include "game/game.h"

#include "game/main_loop.h"

namespace kvizomat::game {

void RunKvizomat(Console& console, RandomSource& random, const std::vector<std::string>& arguments) {
    GameContext context(console, random);
    RunMainLoop(context, StartModeOf(arguments), RealGameSteps());
}

}  // namespace kvizomat::game
