// Binds the quiz game to the real terminal.
#include <string>
#include <vector>

#include "common/console/random.h"
#include "common/console/terminal/program_main.h"
#include "common/console/terminal/terminal.h"
#include "game/game.h"

int kvizomat::ProgramMain(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return kvizomat::RunOnTerminal(kvizomat::ProgramName(argc, argv, "kvizomat"), [&](kvizomat::Console& console) {
        kvizomat::SeededRandom random;
        kvizomat::game::RunKvizomat(console, random, arguments);
    });
}
