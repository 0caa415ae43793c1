// Question files read for export and for the check.
#include "sady/question_file_report.h"

#include <cerrno>
#include <span>
#include <variant>

#include "common/console/messages.h"
#include "common/data/text_lines.h"

namespace kvizomat::sady {
namespace {

bool IsMarkerLine(std::string_view line) { return !line.empty() && line[0] == kRecordMarker; }

// A file's lines one after another, each with its number.
class LineCursor {
public:
    explicit LineCursor(std::string_view text) : text_(text) { Load(); }
    bool AtEnd() const { return start_ >= text_.size(); }
    std::int64_t Number() const { return number_; }  // counted from 1
    std::string_view Line() const { return line_.text; }
    void Advance() {
        start_ = line_.next;
        ++number_;
        Load();
    }
    // The lines after this one, as many as fit the views or the file holds,
    // left for Advance to pass.
    std::span<std::string_view> Following(std::span<std::string_view> lines) const {
        return lines.first(AtEnd() ? 0 : LinesFrom(text_, line_.next, lines).count);
    }

private:
    void Load() {
        if (!AtEnd()) {
            line_ = LineAt(text_, start_);
        }
    }

    std::string_view text_;
    std::size_t start_ = 0;
    std::int64_t number_ = 1;
    TextLine line_;
};

using RecordLines = std::array<std::string_view, kRecordLines - 1>;

void AddStrayLines(std::vector<Fault>& skipped, std::int64_t first, std::int64_t last) {
    if (first == 0) {
        return;
    }
    skipped.push_back({first, -1,
                       first == last ? std::string(_("this line not part of a record, skipped"))
                                     : Fill(_("lines {1} to {2} not part of a record, skipped"),
                                            {std::to_string(first), std::to_string(last)})});
}

}  // namespace

FileBytes ReadQuestionFileBytes(const std::filesystem::path& location) {
    FileBytes bytes = FileBytes::Read(location);
    if (bytes.View().size() > kMaxLinesTextSize) {
        throw FileError(location, EFBIG);
    }
    return bytes;
}

std::string_view RecordFaultText(RecordFault fault) {
    switch (fault) {
    case RecordFault::CutShort: return _("the file ends inside the record");
    case RecordFault::NumberLine: return _("not a level number without leading zero and a full stop");
    case RecordFault::EmptyQuestion: return _("no question text after the level number");
    case RecordFault::Label: return _("a line too short for its label");
    case RecordFault::EmptyOption: return _("no option text after the label");
    case RecordFault::CorrectLetter: return _("the answer line is not A, B, C or D");
    }
    return "";
}

FileRecords ReadRecordsInOrder(std::string_view file, const std::function<void(const QuestionRecord&)>& sink) {
    FileRecords result;
    std::int64_t strayFirst = 0;
    std::int64_t strayLast = 0;
    LineCursor cursor(file);
    while (!cursor.AtEnd()) {
        const std::int64_t line = cursor.Number();
        if (!IsMarkerLine(cursor.Line())) {
            strayFirst = strayFirst == 0 ? line : strayFirst;
            strayLast = line;
            cursor.Advance();
            continue;
        }
        AddStrayLines(result.skipped, strayFirst, strayLast);
        strayFirst = 0;
        RecordLines buffer;
        const auto parsed = ParseQuestionRecordView(cursor.Following(buffer));
        cursor.Advance();
        if (const auto* problem = std::get_if<RecordProblem>(&parsed)) {
            result.skipped.push_back({line + problem->lineInRecord - 1, -1,
                                      Fill(_("record skipped: {1}"), {RecordFaultText(problem->fault)})});
            // What is left of its seven lines goes with it, up to a marker;
            // the number line is never a marker, as the game's scan has it.
            // A line past them is a stray line like any other.
            for (int lineInRecord = 2;
                 lineInRecord <= kRecordLines && !cursor.AtEnd() && (lineInRecord == 2 || !IsMarkerLine(cursor.Line()));
                 ++lineInRecord) {
                cursor.Advance();
            }
            continue;
        }
        const QuestionRecord record = OwnedRecord(std::get<QuestionRecordView>(parsed));
        if (record.level < 1 || record.level > kLevelCount) {
            result.skipped.push_back(
                {line + 1, -1,
                 Fill(_("record skipped: level {1}, which the game never draws"), {std::to_string(record.level)})});
        } else {
            for (const Fault& fault : EditorRuleBreaks(record)) {
                // The record's lines: marker, number line, the four options, the letter.
                const int lineInRecord = fault.column <= 1 ? 2 : fault.column + 1;
                result.notes.push_back({line + lineInRecord - 1, -1,
                                        // TRANSLATORS: {1} is what a line holds (the question,
                                        // option A, ...), {2} what is wrong with it.
                                        Fill(_("{1} {2}, which the editor does not store; an import refuses it"),
                                             {ColumnTitle(fault.column), fault.rule})});
            }
            ++result.records;
            sink(record);
        }
        for (int lineInRecord = 2; lineInRecord <= kRecordLines; ++lineInRecord) {
            cursor.Advance();
        }
    }
    AddStrayLines(result.skipped, strayFirst, strayLast);
    return result;
}

CompletenessReport CheckLikeTheGame(std::string_view file) {
    CompletenessReport report;
    LineCursor cursor(file);
    while (!cursor.AtEnd()) {
        if (!IsMarkerLine(cursor.Line())) {
            cursor.Advance();
            continue;
        }
        RecordLines buffer;
        const std::span<std::string_view> after = cursor.Following(buffer);
        if (after.empty()) {
            break;
        }
        const int level = LevelPickedBy(after.front());
        if (level != 0) {
            ++report.recordsPerLevel[static_cast<std::size_t>(level - 1)];
            const auto parsed = ParseQuestionRecordView(after);
            if (const auto* problem = std::get_if<RecordProblem>(&parsed)) {
                report.unplayable.push_back(
                    {cursor.Number() + problem->lineInRecord - 1, -1, std::string(RecordFaultText(problem->fault))});
            }
        }
        // The number line is never itself a marker.
        cursor.Advance();
        cursor.Advance();
    }
    for (int level = 1; level <= kLevelCount; ++level) {
        if (report.recordsPerLevel[static_cast<std::size_t>(level - 1)] == 0) {
            report.missingLevels.push_back(level);
        }
    }
    return report;
}

}  // namespace kvizomat::sady
