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
#include "common/data/text_lines.h"
#include "game/kit.h"

namespace kvizomat::game {
namespace {

// The file no longer holds what the check accepted.
[[noreturn]] void FailDamaged(const std::filesystem::path& location) { throw FileError(location, EIO); }

// A record the scan found: where its marker line and its number line start.
struct RecordPlace {
    std::size_t marker = 0;
    std::size_t numberLine = 0;
};

std::vector<RecordPlace> ScanLines(std::string_view text, const std::vector<std::uint32_t>& markers,
                                   std::string_view levelText) {
    std::vector<RecordPlace> places;
    ForEachTakenMarker(text, markers, [&](std::size_t marker, std::size_t numberLine, std::string_view number) {
        if (RecordMatchesLevel(number, levelText)) {
            places.push_back({marker, numberLine});
        }
    });
    return places;
}

// The record whose number line starts at the offset.
Question ReadRecordAt(const std::filesystem::path& location, std::string_view text, std::size_t numberLine) {
    const RecordLines record = RecordLinesFrom(text, numberLine);
    const auto parsed = ParseQuestionRecordView(record.View());
    const auto* view = std::get_if<QuestionRecordView>(&parsed);
    if (view == nullptr) {
        FailDamaged(location);
    }
    Question question;
    question.questionText = view->questionText;
    question.optionA = view->optionA;
    question.optionB = view->optionB;
    question.optionC = view->optionC;
    question.optionD = view->optionD;
    question.correctText = OptionText(*view, view->correctLetter);
    question.revealText = question.correctText;
    return question;
}

}  // namespace

std::vector<std::uint32_t> MarkerLineStarts(const std::filesystem::path& location, std::string_view bytes) {
    if (bytes.size() > kMaxLinesTextSize) {
        throw FileError(location, EFBIG);
    }
    return LedLineStarts(bytes, kRecordMarker);
}

RecordLines RecordLinesFrom(std::string_view text, std::size_t numberLine) {
    RecordLines record;
    record.count = LinesFrom(text, numberLine, record.lines).count;
    return record;
}

std::int64_t LineNumberAt(std::string_view text, std::size_t start) { return LineNumbers(text).At(start); }

std::int64_t LineNumbers::At(std::size_t start) {
    line_ += static_cast<std::int64_t>(CountLineEnds(text_.substr(counted_, start - counted_)));
    counted_ = start;
    return line_;
}

LineTable ScanQuestionFile(const std::filesystem::path& location, std::string_view levelText) {
    const FileBytes bytes = FileBytes::Read(location);
    const std::string_view text = bytes.View();
    LineTable table;
    LineNumbers numbers(text);
    for (const RecordPlace& place : ScanLines(text, MarkerLineStarts(location, text), levelText)) {
        table.push_back(numbers.At(place.marker));
    }
    return table;
}

Question ReadQuestionRecord(const std::filesystem::path& location, std::int64_t markerLine) {
    const FileBytes bytes = FileBytes::Read(location);
    const std::string_view text = bytes.View();
    // A marker line before the first is the first, as a reader that skips
    // no line would take it.
    const std::int64_t wanted = std::max<std::int64_t>(markerLine, 1);
    LineNumbers numbers(text);
    for (const std::size_t marker : MarkerLineStarts(location, text)) {
        const std::int64_t line = numbers.At(marker);
        if (line == wanted) {
            return ReadRecordAt(location, text, LineAt(text, marker).next);
        }
        if (line > wanted) {
            break;
        }
    }
    FailDamaged(location);
}

Question DrawFileQuestion(GameContext& context, std::string_view levelText) {
    const std::filesystem::path& location = context.state.questionFileName;
    const std::string_view text = context.questionFileReader.Read(location);
    const std::vector<RecordPlace> places = ScanLines(text, MarkerLineStarts(location, text), levelText);
    if (places.empty()) {
        FailDamaged(location);
    }
    const int count = static_cast<int>(std::min<std::size_t>(places.size(), INT_MAX));
    const int drawn = std::clamp(RandomBelow(context, count), 0, count - 1);
    return ReadRecordAt(location, text, places[static_cast<std::size_t>(drawn)].numberLine);
}

void LoadFileQuestion(GameContext& context, std::string_view levelText) {
    context.question = DrawFileQuestion(context, levelText);
    SlideInText(context, context.question.questionText, 1);
}

}  // namespace kvizomat::game
