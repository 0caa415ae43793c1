// The quiz game's entry point, independent of the terminal.
#pragma once

#include <string>
#include <vector>

#include "common/console/console.h"
#include "common/console/random.h"

namespace kvizomat::game {

// Plays games until the player stops; ends through EndProgram or FileError.
// arguments are the command-line arguments after the program name.
void RunKvizomat(Console& console, RandomSource& random, const std::vector<std::string>& arguments);

}  // namespace kvizomat::game
