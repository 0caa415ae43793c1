// Files of the current folder as the checks set them up and inspect them.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace kvizomat::fuzz {

// Creates or truncates the file and writes the bytes.
void WriteScratchFile(std::string_view name, std::string_view bytes);

// Removes every entry of the current folder, so that one input's files never
// reach the next.
void EmptyCurrentFolder();

// The names in the current folder.
std::set<std::string> CurrentFolderEntries();

}  // namespace kvizomat::fuzz
