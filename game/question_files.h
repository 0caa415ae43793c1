// The game side of the question files: the choice of a file with its
// completeness check. Reading a level's question is question_files_reader.h.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "game/context.h"

namespace kvizomat::game {

// Lets the player choose a question file and checks that it covers all
// fifteen levels; sets questionFileName, or ends the program.
void SelectQuestionFile(GameContext& context);

// The steps of the choice. The files of the kind the diacritics setting
// selects, found without a gap from 00, each where it was found.
std::vector<std::filesystem::path> CountQuestionFiles(const GameContext& context, std::string_view searchPath);
// The choice screen until a number from 0 to fileCount - 1 is entered; Esc
// ends the program, which is the way out when there is no file at all.
int ChooseQuestionFile(GameContext& context, int fileCount);
// Lists the levels the file lacks from row 5 and ends the program, or ends
// it with the place of a record that cannot be played; else returns.
void CheckQuestionFile(GameContext& context, const std::filesystem::path& location);

}  // namespace kvizomat::game
