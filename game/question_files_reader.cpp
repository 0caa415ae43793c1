// The game's reader of question files: the scan for one level's records,
// the draw among them and the reading of the drawn record. A level reads
// its file once, into memory, and works on those bytes; nothing of the
// file is kept between levels but its location.
#include "game/question_files_reader.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <string>
#include <variant>

#include "common/data/files.h"
#include "common/data/question_file.h"
#include "common/data/line_index.h"
#include "game/kit.h"

namespace kvizomat::game {
namespace {

bool IsMarkerLine(std::string_view line) { return !line.empty() && line[0] == kRecordMarker; }

// The file no longer holds what the check accepted.
[[noreturn]] void FailDamaged(const std::filesystem::path& location) { throw FileError(location, EIO); }

// A record the scan found: its marker line, counted from 1, and the index
// of its number line, counted from 0.
struct RecordPlace {
    std::int64_t markerLine = 0;
    std::size_t numberLine = 0;
};

std::vector<RecordPlace> ScanLines(const LineIndex& lines, std::string_view levelText) {
    std::vector<RecordPlace> places;
    ForEachTakenMarker(lines, [&](std::size_t marker) {
        if (RecordMatchesLevel(lines.Line(marker + 1), levelText)) {
            places.push_back({static_cast<std::int64_t>(marker) + 1, marker + 1});
        }
    });
    return places;
}

// The record whose number line has the index.
Question ReadRecordAt(const std::filesystem::path& location, const LineIndex& lines, std::size_t numberLine) {
    std::array<std::string_view, kRecordLines - 1> views;
    std::size_t count = 0;
    for (; count < views.size() && numberLine + count < lines.LineCount(); ++count) {
        views[count] = lines.Line(numberLine + count);
    }
    const auto parsed = ParseQuestionRecordView(std::span(views.data(), count));
    const auto* record = std::get_if<QuestionRecordView>(&parsed);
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

}  // namespace

LineIndex IndexQuestionFile(const std::filesystem::path& location, std::string_view bytes) {
    if (bytes.size() > LineIndex::kMaxTextSize) {
        throw FileError(location, EFBIG);
    }
    return LineIndex(bytes, kRecordMarker);
}

LineTable ScanQuestionFile(const std::filesystem::path& location, std::string_view levelText) {
    const FileBytes bytes = FileBytes::Read(location);
    LineTable table;
    for (const RecordPlace& place : ScanLines(IndexQuestionFile(location, bytes.View()), levelText)) {
        table.push_back(place.markerLine);
    }
    return table;
}

Question ReadQuestionRecord(const std::filesystem::path& location, std::int64_t markerLine) {
    const FileBytes bytes = FileBytes::Read(location);
    const LineIndex lines = IndexQuestionFile(location, bytes.View());
    // A marker line before the first is the first, as a reader that skips
    // no line would take it.
    const std::size_t marker = markerLine > 1 ? static_cast<std::size_t>(markerLine - 1) : 0;
    if (marker >= lines.LineCount() || !IsMarkerLine(lines.Line(marker))) {
        FailDamaged(location);
    }
    return ReadRecordAt(location, lines, marker + 1);
}

Question DrawFileQuestion(GameContext& context, std::string_view levelText) {
    const std::filesystem::path& location = context.state.questionFileName;
    const FileBytes bytes = FileBytes::Read(location);
    const LineIndex lines = IndexQuestionFile(location, bytes.View());
    const std::vector<RecordPlace> places = ScanLines(lines, levelText);
    if (places.empty()) {
        FailDamaged(location);
    }
    const int count = static_cast<int>(std::min<std::size_t>(places.size(), INT_MAX));
    const int drawn = std::clamp(RandomBelow(context, count), 0, count - 1);
    return ReadRecordAt(location, lines, places[static_cast<std::size_t>(drawn)].numberLine);
}

void LoadFileQuestion(GameContext& context, std::string_view levelText) {
    context.question = DrawFileQuestion(context, levelText);
    SlideInText(context, context.question.questionText, 1);
}

}  // namespace kvizomat::game
