// kvizomat-sady's readers over arbitrary bytes, read both ways. As a CSV:
// a set is either its records or its faults, never both; every record kept
// keeps the editor's rules; the records written out again, in either form
// of the export, read back as the same records; the streaming read hands on
// exactly what the collected read keeps. As a question file: what the
// export keeps reads back from its CSV as the same records, or, where it
// named a record the editor would not store, the CSV is refused; the
// records stored by an import export as themselves with nothing skipped.
#include <string>
#include <vector>

#include "common/data/question_file.h"
#include "fuzz/checks/checks.h"
#include "sady/question_file_report.h"
#include "sady/question_set.h"

namespace kvizomat::fuzz {
namespace {

using sady::CsvForm;
using sady::Fault;
using sady::FileRecords;
using sady::ImportedSet;

bool SameRecord(const QuestionRecord& a, const QuestionRecord& b) {
    return a.level == b.level && a.questionText == b.questionText && a.optionA == b.optionA && a.optionB == b.optionB &&
           a.optionC == b.optionC && a.optionD == b.optionD && a.correctLetter == b.correctLetter;
}

bool SameRecords(const std::vector<QuestionRecord>& a, const std::vector<QuestionRecord>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!SameRecord(a[i], b[i])) {
            return false;
        }
    }
    return true;
}

std::string FormName(CsvForm form) { return form == CsvForm::Spreadsheet ? "spreadsheet" : "plain"; }

struct Exported {
    std::vector<QuestionRecord> records;
    FileRecords report;
};

Exported Export(std::string_view file) {
    Exported exported;
    exported.report =
        sady::ReadRecordsInOrder(file, [&](const QuestionRecord& record) { exported.records.push_back(record); });
    return exported;
}

Failure CheckAsCsv(std::string_view input) {
    const ImportedSet set = sady::ReadQuestionSet(input);
    for (const Fault& fault : set.faults) {
        if (sady::DescribeRowFault(fault).empty()) {
            return "a fault described by no words";
        }
    }
    if (!set.faults.empty()) {
        return set.records.empty() ? Failure() : "a set with both faults and records";
    }
    if (set.records.empty()) {
        return "a set with neither faults nor records";
    }
    std::vector<QuestionRecord> handedOn;
    const std::vector<Fault> streamedFaults =
        sady::ReadQuestionSet(input, [&](QuestionRecord&& record) { handedOn.push_back(std::move(record)); });
    if (!streamedFaults.empty() || !SameRecords(handedOn, set.records)) {
        return "the streaming read gave other records or faults than the collected one";
    }
    for (const QuestionRecord& record : set.records) {
        if (!sady::EditorRuleBreaks(record).empty()) {
            return "an accepted record breaks a rule of the editor";
        }
    }
    for (const CsvForm form : {CsvForm::Spreadsheet, CsvForm::Plain}) {
        const ImportedSet again = sady::ReadQuestionSet(sady::WriteQuestionSet(set.records, form));
        if (!again.faults.empty() || !SameRecords(again.records, set.records)) {
            return "the accepted records written as CSV (" + FormName(form) + ") read back otherwise";
        }
    }
    const Exported stored = Export(sady::QuestionFileBytes(set.records));
    if (!stored.report.skipped.empty() || !stored.report.notes.empty() || !SameRecords(stored.records, set.records)) {
        return "the question file of an accepted set exports other records, or names a problem";
    }
    return std::nullopt;
}

Failure CheckAsQuestionFile(std::string_view input) {
    const Exported exported = Export(input);
    if (exported.report.records != static_cast<std::int64_t>(exported.records.size())) {
        return "the export counted other records than it handed on";
    }
    (void)sady::CheckLikeTheGame(input);
    for (const CsvForm form : {CsvForm::Spreadsheet, CsvForm::Plain}) {
        const ImportedSet imported = sady::ReadQuestionSet(sady::WriteQuestionSet(exported.records, form));
        if (!exported.report.notes.empty()) {
            if (imported.faults.empty()) {
                return "an export that named a record the editor does not store imports without a fault (" +
                       FormName(form) + ")";
            }
            continue;
        }
        if (exported.records.empty()) {
            if (imported.faults.empty()) {
                return "the CSV of no records imports without a fault (" + FormName(form) + ")";
            }
            continue;
        }
        if (!imported.faults.empty()) {
            return "the export of records the editor would store is refused on import (" + FormName(form) +
                   "): " + sady::DescribeRowFault(imported.faults.front());
        }
        if (!SameRecords(imported.records, exported.records)) {
            return "the export imported again gives other records (" + FormName(form) + ")";
        }
    }
    return std::nullopt;
}

}  // namespace

Failure CheckQuestionSetInput(Bytes input) {
    const std::string bytes(input.begin(), input.end());
    if (auto failure = CheckAsCsv(bytes)) {
        return "as CSV: " + *failure;
    }
    if (auto failure = CheckAsQuestionFile(bytes)) {
        return "as a question file: " + *failure;
    }
    return std::nullopt;
}

}  // namespace kvizomat::fuzz
