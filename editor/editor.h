// The question editor's entry point, independent of the terminal.
#pragma once

#include "common/console.h"

namespace kvizomat::editor {

// Runs the editor until the user leaves; ends through EndProgram or FileError.
void RunEditor(Console& console);

}  // namespace kvizomat::editor
