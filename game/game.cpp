// The quiz game's entry point.
#include "game/game.h"

namespace kvizomat::game {

void RunKvizomat(Console& console, RandomSource&, const std::vector<std::string>&) {
    console.ClearScreen();
    console.Write("kvizomat: work in progress. Press a key.");
    console.ReadKey();
}

}  // namespace kvizomat::game
