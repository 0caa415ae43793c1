// The game side of the question files: the choice of a file with its
// completeness check, and the reading of one level's question.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "common/line_index.h"
#include "game/context.h"

namespace kvizomat::game {

// Lets the player choose a question file and checks that it covers all
// fifteen levels; sets questionFileName, or ends the program.
void SelectQuestionFile(GameContext& context);
// Fills the question of the level from the chosen file and shows its text.
void LoadFileQuestion(GameContext& context, std::string_view levelText);
// All of that but the showing: one read of the file, the scan, the draw
// among the level's records and the drawn record.
Question DrawFileQuestion(GameContext& context, std::string_view levelText);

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

// The lines of a question file's bytes. FileError EFBIG for a file beyond
// what the index can hold (4 GiB; the format's files hold a few hundred KiB).
LineIndex IndexQuestionFile(const std::filesystem::path& location, std::string_view bytes);

// Calls take(marker) with the index (from 0) of every marker line the scan
// takes, in file order: a line that starts with the marker, has a line
// after it, and is not itself the number line of the marker taken before.
// The scan and the completeness check both go by this, so that they always
// agree on the records of a file.
template <typename Take>
void ForEachTakenMarker(const LineIndex& lines, Take&& take) {
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t numberLine = kNone;
    for (const std::size_t marker : lines.LinesLedBy()) {
        if (marker != numberLine && marker + 1 < lines.LineCount()) {
            numberLine = marker + 1;
            take(marker);
        }
    }
}

}  // namespace kvizomat::game
