// The game's reader of question files: a level's question drawn from the
// chosen file, and the scan and record reading it is made of, which the
// completeness check shares so that both always agree on a file's records.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "common/data/line_index.h"
#include "game/context.h"

namespace kvizomat::game {

// Fills the question of the level from the chosen file and shows its text.
void LoadFileQuestion(GameContext& context, std::string_view levelText);
// All of that but the showing: one read of the file, the scan, the draw
// among the level's records and the drawn record.
Question DrawFileQuestion(GameContext& context, std::string_view levelText);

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
