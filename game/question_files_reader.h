// The game's reader of question files: a level's question drawn from the
// chosen file, and the scan and record reading it is made of, which the
// completeness check shares so that both always agree on a file's records.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "common/data/text_lines.h"
#include "common/data/question_file.h"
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

// The starts of a question file's marker lines. FileError EFBIG for a
// file beyond what the reader's offsets hold (4 GiB; the format's files
// hold a few hundred KiB).
std::vector<std::uint32_t> MarkerLineStarts(const std::filesystem::path& location, std::string_view bytes);

// The start of the line from the offset on that the level matching looks
// at: its first two bytes, or fewer where the line or the text ends.
inline std::string_view NumberLineStart(std::string_view text, std::size_t start) {
    std::size_t size = 0;
    while (size < 2 && start + size < text.size() && text[start + size] != '\r' && text[start + size] != '\n') {
        ++size;
    }
    return text.substr(start, size);
}

// Calls take(marker, numberLine, numberLineText) with the start of every
// marker line the scan takes, the start of the line after it and that
// line (or its first two bytes: what the level matching looks at), in file order: a line that starts with the marker, has a line
// after it, and is not itself the number line of the marker taken before.
// The scan and the completeness check both go by this, so that they
// always agree on the records of a file.
template <typename Take>
void ForEachTakenMarker(std::string_view text, const std::vector<std::uint32_t>& markers, Take&& take) {
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t numberLine = kNone;
    std::array<std::string_view, 2> lines;
    for (const std::size_t marker : markers) {
        if (marker == numberLine) {
            continue;
        }
        // The marker line as the editor writes it, the marker and CR LF,
        // needs no search for its end.
        const std::size_t written = marker + 1 + kLineEnd.size();
        if (written < text.size() && text.substr(marker + 1, kLineEnd.size()) == kLineEnd) {
            numberLine = written;
            take(marker, numberLine, NumberLineStart(text, numberLine));
        } else if (LinesFrom(text, marker, lines).count == 2) {
            numberLine = static_cast<std::size_t>(lines[1].data() - text.data());
            take(marker, numberLine, lines[1]);
        }
    }
}

// The lines of a record after its marker line, from the number line on:
// the record's six, or as many as the file still holds.
struct RecordLines {
    std::array<std::string_view, kRecordLines - 1> lines;
    std::size_t count = 0;
    std::span<const std::string_view> View() const { return std::span(lines.data(), count); }
};
RecordLines RecordLinesFrom(std::string_view text, std::size_t numberLine);

// The numbers (from 1) of lines, asked for in the order of their starts.
class LineNumbers {
public:
    explicit LineNumbers(std::string_view text) : text_(text) {}
    std::int64_t At(std::size_t start);

private:
    std::string_view text_;
    std::size_t counted_ = 0;  // the line ends before this are in line_
    std::int64_t line_ = 1;
};
// The number of the line that starts at the offset.
std::int64_t LineNumberAt(std::string_view text, std::size_t start);

}  // namespace kvizomat::game
