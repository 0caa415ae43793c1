// Question files read for export and for the check.
#include "sady/question_file_report.h"

#include <span>
#include <variant>

#include "common/data/files.h"

namespace kvizomat::sady {
namespace {

bool IsMarkerLine(std::string_view line) { return !line.empty() && line[0] == kRecordMarker; }

// The six lines after a marker, fewer where the file ends.
std::span<const std::string> LinesAfter(const std::vector<std::string>& lines, std::size_t marker) {
    const std::size_t first = marker + 1;
    const std::size_t count = std::min<std::size_t>(kRecordLines - 1, lines.size() - first);
    return std::span<const std::string>(lines).subspan(first, count);
}

// The level 1 to 15 whose scan picks the number line, or 0, decided by the
// scan's own matching as the game's check decides it.
int LevelPickedBy(std::string_view numberLine) {
    for (int level = 1; level <= kLevelCount; ++level) {
        if (RecordMatchesLevel(numberLine, std::to_string(level))) {
            return level;
        }
    }
    return 0;
}

void AddStrayLines(std::vector<Fault>& skipped, std::int64_t first, std::int64_t last) {
    if (first == 0) {
        return;
    }
    const std::string where = first == last ? "this line" : "lines " + std::to_string(first) + " to " +
                                                                std::to_string(last);
    skipped.push_back({first, -1, where + " not part of a record, skipped"});
}

}  // namespace

std::vector<std::string> ReadQuestionFileLines(const std::filesystem::path& location) {
    DataFile file = DataFile::Open(location, FileMode::Read);
    std::vector<std::string> lines;
    while (!file.AtEnd()) {
        lines.push_back(file.ReadLine());
    }
    file.Close();
    return lines;
}

std::string_view RecordFaultText(RecordFault fault) {
    switch (fault) {
        case RecordFault::CutShort:
            return "the file ends inside the record";
        case RecordFault::NumberLine:
            return "not a level number without leading zero and a full stop";
        case RecordFault::EmptyQuestion:
            return "no question text after the level number";
        case RecordFault::Label:
            return "a line too short for its label";
        case RecordFault::EmptyOption:
            return "no option text after the label";
        case RecordFault::CorrectLetter:
            return "the answer line holds anything but A, B, C or D";
    }
    return "";
}

FileRecords ReadRecordsInOrder(const std::vector<std::string>& lines) {
    FileRecords result;
    std::int64_t strayFirst = 0;
    std::int64_t strayLast = 0;
    std::size_t at = 0;
    while (at < lines.size()) {
        const auto line = static_cast<std::int64_t>(at) + 1;
        if (!IsMarkerLine(lines[at])) {
            strayFirst = strayFirst == 0 ? line : strayFirst;
            strayLast = line;
            ++at;
            continue;
        }
        AddStrayLines(result.skipped, strayFirst, strayLast);
        strayFirst = 0;
        const auto parsed = ParseQuestionRecord(LinesAfter(lines, at));
        if (const auto* problem = std::get_if<RecordProblem>(&parsed)) {
            result.skipped.push_back({line + problem->lineInRecord - 1, -1,
                                      "record skipped: " + std::string(RecordFaultText(problem->fault))});
            // What is left of it goes with it, up to the next marker; the
            // number line is never a marker, as the game's scan has it.
            at += 2;
            while (at < lines.size() && !IsMarkerLine(lines[at])) {
                ++at;
            }
            continue;
        }
        const QuestionRecord& record = std::get<QuestionRecord>(parsed);
        if (record.level < 1 || record.level > kLevelCount) {
            result.skipped.push_back({line + 1, -1,
                                      "record skipped: level " + std::to_string(record.level) +
                                          ", which the game never draws"});
        } else {
            for (const Fault& fault : EditorRuleBreaks(record)) {
                // The record's lines: marker, number line, the four options, the letter.
                const int lineInRecord = fault.column <= 1 ? 2 : fault.column + 1;
                result.notes.push_back({line + lineInRecord - 1, -1,
                                        std::string(kColumnNames[static_cast<std::size_t>(fault.column)]) + " " +
                                            fault.rule + ", which the editor does not store; an import refuses it"});
            }
            result.records.push_back(record);
        }
        at += kRecordLines;
    }
    AddStrayLines(result.skipped, strayFirst, strayLast);
    return result;
}

CompletenessReport CheckLikeTheGame(const std::vector<std::string>& lines) {
    CompletenessReport report;
    for (std::size_t at = 0; at + 1 < lines.size(); ++at) {
        if (!IsMarkerLine(lines[at])) {
            continue;
        }
        const int level = LevelPickedBy(lines[at + 1]);
        if (level != 0) {
            ++report.recordsPerLevel[static_cast<std::size_t>(level - 1)];
            const auto parsed = ParseQuestionRecord(LinesAfter(lines, at));
            if (const auto* problem = std::get_if<RecordProblem>(&parsed)) {
                report.unplayable.push_back({static_cast<std::int64_t>(at) + problem->lineInRecord, -1,
                                             std::string(RecordFaultText(problem->fault))});
            }
        }
        ++at;  // the number line is never itself a marker
    }
    for (int level = 1; level <= kLevelCount; ++level) {
        if (report.recordsPerLevel[static_cast<std::size_t>(level - 1)] == 0) {
            report.missingLevels.push_back(level);
        }
    }
    return report;
}

}  // namespace kvizomat::sady
