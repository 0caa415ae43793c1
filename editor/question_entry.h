// The question screen: one question typed in with its limits, then stored
// in the working file and copied to its plain companion.
#pragma once

#include <filesystem>
#include <string>

#include "common/console/console.h"

namespace kvizomat::editor {

// A line typed in yellow; prompts go on in light green afterwards.
std::string ReadTypedLine(Console& console);

// Takes the question of the level from the user and stores it: the record
// is on disk and the plain copy rewritten when this returns.
void EnterQuestion(Console& console, const std::filesystem::path& workingFile, int level);

}  // namespace kvizomat::editor
