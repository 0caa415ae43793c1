// A question set as a spreadsheet: the seven columns of a CSV row against
// the records of a question file, with every rule the editor enforces on
// what it stores.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/data/question_file.h"

namespace kvizomat::sady {

// The header row, which also gives each column its name in messages.
inline constexpr std::array<std::string_view, 7> kColumnNames = {"level", "question", "A", "B", "C", "D", "correct"};
// An eighth column under this name may follow them: a note for whoever keeps
// the set (where a fact can be checked), which a question file has no place
// for and an import passes over.
inline constexpr std::string_view kNoteColumnName = "note";
// The same header in Slovak, which an import takes as well and an export
// writes under a Slovak locale.
inline constexpr std::array<std::string_view, 7> kSlovakColumnNames = {"úroveň", "otázka", "A",      "B",
                                                                       "C",      "D",      "správna"};
inline constexpr std::string_view kSlovakNoteColumnName = "poznámka";
enum class HeaderLanguage { English, Slovak };
// The header's language for the messages' language: Slovak where the
// messages are.
HeaderLanguage HeaderLanguageOfMessages();

// A broken rule: where it is (a CSV row and column, or a line of a question
// file) and what is wrong, in words.
struct Fault {
    std::int64_t place = 0;  // row or line, counted from 1; 0 for the whole file
    int column = -1;         // index into kColumnNames, or -1 for the whole row
    std::string rule;
};

// "row 3, column C (A): ..." or "line 12: ...".
std::string DescribeRowFault(const Fault& fault);
// What a column holds, in the messages' words: "option A" rather than the
// header's bare letter.
std::string ColumnTitle(int column);
std::string DescribeLineFault(const Fault& fault);

// The editor's rules for a record as it would be stored: the level from 1 to
// 15, each text from 1 character to its limit, only characters that can be
// typed at the editor's prompts (code page 852 without its control codes, so
// never a line break), the correct letter A to D. Faults carry the column.
std::vector<Fault> EditorRuleBreaks(const QuestionRecord& record);

// The rows of a CSV as records, each handed to the sink as soon as its row
// is read, and every fault of the whole file. A record comes only from a
// row without a fault, but a row after it may have one: a caller that must
// refuse a faulty file whole reads it once for the faults, then again for
// the records. Memory holds one row at a time, whatever the file's size.
std::vector<Fault> ReadQuestionSet(std::string_view csvBytes, const std::function<void(QuestionRecord&&)>& sink);

// The same with the records collected; a file with any fault gives none.
struct ImportedSet {
    std::vector<QuestionRecord> records;
    std::vector<Fault> faults;
};
ImportedSet ReadQuestionSet(std::string_view csvBytes);

// How an export writes the CSV. Spreadsheets opened by a double click take
// a file as the locale's spreadsheet would save it; in a Slovak locale that
// is semicolons (the comma is the decimal mark), and only a byte-order mark
// tells Excel the text is UTF-8. The plain form is RFC 4180's: commas, no
// mark.
enum class CsvForm { Spreadsheet, Plain };

// The header (after the byte-order mark of its form), and a row per record
// appended to it; texts in UTF-8.
std::string QuestionSetHeader(CsvForm form, HeaderLanguage language = HeaderLanguage::English);
void AppendQuestionRow(std::string& csv, const QuestionRecord& record, CsvForm form);
std::string WriteQuestionSet(const std::vector<QuestionRecord>& records, CsvForm form);

// The bytes of an "l" file that holds the records in order, as the editor
// leaves it after storing them one by one.
std::string QuestionFileBytes(const std::vector<QuestionRecord>& records);

}  // namespace kvizomat::sady
