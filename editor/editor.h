// The question editor's entry point, independent of the terminal.
#pragma once

#include <string_view>

#include "common/console/console.h"

namespace kvizomat::editor {

// Runs the editor until the user leaves; ends through EndProgram or FileError.
// The search path is where existing question files are looked for after
// the current folder.
void RunEditor(Console& console, std::string_view searchPath);

}  // namespace kvizomat::editor
