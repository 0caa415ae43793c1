// The game's reader of question files: the scan for one level's records,
// the draw among them and the reading of the drawn record. Nothing of the
// file is kept between levels but its location.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <string>
#include <variant>

#include "common/files.h"
#include "common/question_file.h"
#include "game/kit.h"
#include "game/question_files.h"

namespace kvizomat::game {
namespace {

bool IsMarkerLine(std::string_view line) { return !line.empty() && line[0] == kRecordMarker; }

// The file no longer holds what the check accepted.
[[noreturn]] void FailDamaged(const std::filesystem::path& location) { throw FileError(location, EIO); }

}  // namespace

LineTable ScanQuestionFile(const std::filesystem::path& location, std::string_view levelText) {
    DataFile file = DataFile::Open(location, FileMode::Read);
    LineTable table;
    std::int64_t line = 0;
    while (!file.AtEnd()) {
        const std::string text = file.ReadLine();
        ++line;
        // The number line after a marker is never itself taken as a marker.
        if (IsMarkerLine(text) && !file.AtEnd()) {
            const std::string numberLine = file.ReadLine();
            ++line;
            if (RecordMatchesLevel(numberLine, levelText)) {
                table.push_back(line - 1);
            }
        }
    }
    file.Close();
    return table;
}

Question ReadQuestionRecord(const std::filesystem::path& location, std::int64_t markerLine) {
    DataFile file = DataFile::Open(location, FileMode::Read);
    for (std::int64_t line = 1; line < markerLine; ++line) {
        if (file.AtEnd()) {
            FailDamaged(location);
        }
        file.ReadLine();
    }
    if (file.AtEnd() || !IsMarkerLine(file.ReadLine())) {
        FailDamaged(location);
    }
    std::vector<std::string> lines;
    while (lines.size() < kRecordLines - 1 && !file.AtEnd()) {
        lines.push_back(file.ReadLine());
    }
    file.Close();
    const auto parsed = ParseQuestionRecord(lines);
    const auto* record = std::get_if<QuestionRecord>(&parsed);
    if (record == nullptr) {
        FailDamaged(location);
    }
    Question question;
    question.questionText = record->questionText;
    question.optionA = record->optionA;
    question.optionB = record->optionB;
    question.optionC = record->optionC;
    question.optionD = record->optionD;
    question.correctText = OptionText(*record, record->correctLetter);
    question.revealText = question.correctText;
    return question;
}

void LoadFileQuestion(GameContext& context, std::string_view levelText) {
    const std::filesystem::path& location = context.state.questionFileName;
    const LineTable table = ScanQuestionFile(location, levelText);
    if (table.empty()) {
        FailDamaged(location);
    }
    const int count = static_cast<int>(std::min<std::size_t>(table.size(), INT_MAX));
    const int drawn = std::clamp(RandomBelow(context, count), 0, count - 1);
    context.question = ReadQuestionRecord(location, table[static_cast<std::size_t>(drawn)]);
    SlideInText(context, context.question.questionText, 1);
}

}  // namespace kvizomat::game
