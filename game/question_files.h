// The game side of the question files: the choice of a file with its
// completeness check, and the reading of one level's question.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "game/context.h"

namespace kvizomat::game {

// Lets the player choose a question file and checks that it covers all
// fifteen levels; sets questionFileName, or ends the program.
void SelectQuestionFile(GameContext& context);
// Fills the question of the level from the chosen file and shows its text.
void LoadFileQuestion(GameContext& context, std::string_view levelText);

// The steps of the choice. The files of the kind the diacritics setting
// selects, found without a gap from 00, each where it was found.
std::vector<std::filesystem::path> CountQuestionFiles(const GameContext& context, std::string_view searchPath);
// The choice screen until a number from 0 to fileCount - 1 is entered; Esc
// ends the program, which is the way out when there is no file at all.
int ChooseQuestionFile(GameContext& context, int fileCount);
// Lists the levels the file lacks from row 5 and ends the program, or ends
// it with the place of a record that cannot be played; else returns.
void CheckQuestionFile(GameContext& context, const std::filesystem::path& location);

// The marker lines (counted from 1) of the level's records, in file order.
// Every record of the level is listed, however many there are.
using LineTable = std::vector<std::int64_t>;
LineTable ScanQuestionFile(const std::filesystem::path& location, std::string_view levelText);
// The record whose marker stands on the line. A file changed since the
// check so that the record is gone or unplayable is a FileError, never a
// question with the previous question's answer.
Question ReadQuestionRecord(const std::filesystem::path& location, std::int64_t markerLine);

}  // namespace kvizomat::game
