// Where question files are: the current folder first, then the folders of
// the search path in order. The game and the editor count and open files
// only through this search, so both always agree on what exists.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/data/question_file.h"

namespace kvizomat {

// The value of PATH, read in this one place; empty when it is not set.
std::string SearchPathFromEnvironment();

// The folders of a search path, split at ':'; an empty entry stands for the
// current folder.
std::vector<std::filesystem::path> SearchFolders(std::string_view searchPath);

// The plain name when the file is in the current folder, else the first
// folder of the search path that holds it joined with the name; or nothing.
std::optional<std::filesystem::path> FindQuestionFile(std::string_view name, std::string_view searchPath);

// The locations of files 00, 01, ... of the kind, up to the first number
// that is not found and never beyond 98: a file behind a gap is never seen.
std::vector<std::filesystem::path> ListQuestionFiles(QuestionFileKind kind, std::string_view searchPath);

}  // namespace kvizomat
