// The question-file format: names, records, level matching, plain copies.
#include "common/data/question_file.h"

#include <algorithm>

namespace kvizomat {
namespace {

constexpr long long kSaturatedNumber = 1'000'000'000'000LL;

bool IsDigit(char character) { return character >= '0' && character <= '9'; }

// The level number that starts a number line, and where its text begins.
struct NumberLine {
    int level = 0;
    std::size_t textStart = 0;
};

std::optional<NumberLine> SplitNumberLine(std::string_view line) {
    std::size_t digits = 0;
    while (digits < line.size() && digits < 3 && IsDigit(line[digits])) {
        ++digits;
    }
    // One or two digits, no leading zero, then the full stop: "7.", "12.", "0.".
    if (digits == 0 || digits > 2 || digits == line.size() || line[digits] != '.') {
        return std::nullopt;
    }
    if (digits == 2 && line[0] == '0') {
        return std::nullopt;
    }
    int level = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        level = level * 10 + (line[i] - '0');
    }
    return NumberLine{level, digits + 1};
}

// The text after a label, or the fault of the line. The label is passed
// over by its length and its spelling is not looked at, as the game has
// always read it: "alfa:" or "Alfa " plays as well as "Alfa:". A line too
// short for its label is what a shifted or broken record leaves behind.
std::optional<RecordFault> LabelledText(std::string_view line, std::string_view label, std::string_view& text) {
    if (line.size() < label.size()) {
        return RecordFault::Label;
    }
    if (line.size() == label.size()) {
        return RecordFault::EmptyOption;
    }
    text = line.substr(label.size());
    return std::nullopt;
}

}  // namespace

std::string QuestionFileName(QuestionFileKind kind, int number) {
    std::string name = kind == QuestionFileKind::WithDiacritics ? "otazky.l" : "otazky.b";
    name += static_cast<char>('0' + number / 10 % 10);
    name += static_cast<char>('0' + number % 10);
    return name;
}

std::string QuestionRecordBytes(const QuestionRecord& record) {
    std::string bytes;
    auto line = [&bytes](std::string_view label, std::string_view text) {
        bytes += label;
        bytes += text;
        bytes += kLineEnd;
    };
    line(std::string_view(&kRecordMarker, 1), {});
    line(std::to_string(record.level) + ".", record.questionText);
    line(kLabelA, record.optionA);
    line(kLabelB, record.optionB);
    line(kLabelC, record.optionC);
    line(kLabelD, record.optionD);
    line(kLabelCorrect, std::string_view(&record.correctLetter, 1));
    return bytes;
}

bool RecordMatchesLevel(std::string_view numberLine, std::string_view levelText) {
    if (numberLine.size() < 2) {
        return false;
    }
    if (levelText.size() == 1) {
        return numberLine[0] == levelText[0] && numberLine[1] == '.';
    }
    return levelText.size() == 2 && numberLine.substr(0, 2) == levelText;
}

// RecordMatchesLevel worked out for all levels at once: "1." to "9." by a
// digit and a full stop, "10" to "15" by their two digits.
int LevelPickedBy(std::string_view numberLine) {
    if (numberLine.size() < 2) {
        return 0;
    }
    const char first = numberLine[0];
    const char second = numberLine[1];
    if (second == '.' && first >= '1' && first <= '9') {
        return first - '0';
    }
    if (first == '1' && second >= '0' && second <= '5') {
        return 10 + (second - '0');
    }
    return 0;
}

std::variant<QuestionRecordView, RecordProblem> ParseQuestionRecordView(
    std::span<const std::string_view> linesAfterMarker) {
    if (linesAfterMarker.size() < kRecordLines - 1) {
        return RecordProblem{RecordFault::CutShort, static_cast<int>(linesAfterMarker.size()) + 2};
    }
    auto line = [&](std::size_t index) { return linesAfterMarker[index].substr(0, kMaxRecordLineLength); };
    const std::string_view numberLine = line(0);
    const auto number = SplitNumberLine(numberLine);
    if (!number) {
        return RecordProblem{RecordFault::NumberLine, 2};
    }
    if (number->textStart == numberLine.size()) {
        return RecordProblem{RecordFault::EmptyQuestion, 2};
    }
    // The view is made from its texts at the end: a blank one zeroed first
    // and filled field by field made the parse half as fast again.
    constexpr std::array<std::string_view, 4> kOptionLabels = {kLabelA, kLabelB, kLabelC, kLabelD};
    std::array<std::string_view, 4> options;
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (const auto fault = LabelledText(line(i + 1), kOptionLabels[i], options[i])) {
            return RecordProblem{*fault, static_cast<int>(i) + 3};
        }
    }

    const std::string_view correctLine = line(5);
    if (correctLine.size() < kLabelCorrect.size()) {
        return RecordProblem{RecordFault::Label, kRecordLines};
    }
    const std::string_view letter = correctLine.substr(kLabelCorrect.size());
    if (letter.size() != 1 || letter[0] < 'A' || letter[0] > 'D') {
        return RecordProblem{RecordFault::CorrectLetter, kRecordLines};
    }
    return QuestionRecordView{
        number->level, numberLine.substr(number->textStart), options[0], options[1], options[2], options[3], letter[0]};
}

std::variant<QuestionRecord, RecordProblem> ParseQuestionRecord(std::span<const std::string> linesAfterMarker) {
    std::array<std::string_view, kRecordLines - 1> views;
    const std::size_t count = std::min(linesAfterMarker.size(), views.size());
    std::copy_n(linesAfterMarker.begin(), count, views.begin());
    const auto parsed = ParseQuestionRecordView(std::span(views.data(), count));
    if (const auto* problem = std::get_if<RecordProblem>(&parsed)) {
        return *problem;
    }
    return OwnedRecord(std::get<QuestionRecordView>(parsed));
}

QuestionRecord OwnedRecord(const QuestionRecordView& view) {
    return {view.level,
            std::string(view.questionText),
            std::string(view.optionA),
            std::string(view.optionB),
            std::string(view.optionC),
            std::string(view.optionD),
            view.correctLetter};
}

namespace {

// The owning record and its view name their options alike.
template <typename Record>
const auto& OptionField(const Record& record, char letter) {
    switch (letter) {
    case 'A': return record.optionA;
    case 'B': return record.optionB;
    case 'C': return record.optionC;
    default: return record.optionD;
    }
}

}  // namespace

std::string_view OptionText(const QuestionRecordView& record, char letter) { return OptionField(record, letter); }

const std::string& OptionText(const QuestionRecord& record, char letter) { return OptionField(record, letter); }

std::optional<long long> ParseWholeNumber(std::string_view text) {
    long long sign = 1;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        sign = text[0] == '-' ? -1 : 1;
        text.remove_prefix(1);
    }
    if (text.empty() || !std::all_of(text.begin(), text.end(), IsDigit)) {
        return std::nullopt;
    }
    long long value = 0;
    for (const char digit : text) {
        value = std::min(value * 10 + (digit - '0'), kSaturatedNumber);
    }
    return sign * value;
}

std::string ToPlainLetters(std::string_view withDiacritics) {
    std::string plain(withDiacritics);
    for (char& byte : plain) {
        for (const PlainLetter& letter : PlainLetters) {
            if (static_cast<std::uint8_t>(byte) == letter.code) {
                byte = letter.plain;
                break;
            }
        }
    }
    return plain;
}

}  // namespace kvizomat
