// The settings program's entry point, independent of the terminal.
#pragma once

#include "common/console/console.h"

namespace kvizomat::setup {

// Runs the menus until the user leaves; ends through EndProgram or FileError.
void RunSetup(Console& console);

}  // namespace kvizomat::setup
