// CSV rows to records and back, with the editor's rules.
#include "sady/question_set.h"

#include <algorithm>
#include <cstdio>

#include "common/console/cp852.h"
#include "common/console/messages.h"
#include "common/console/terminal_keys.h"
#include "sady/csv_table.h"

namespace kvizomat::sady {
namespace {

constexpr int kLevelColumn = 0;
constexpr int kFirstTextColumn = 1;
constexpr int kCorrectColumn = 6;
constexpr std::size_t kColumnCount = kColumnNames.size();

struct TextColumn {
    std::string QuestionRecord::*text;
    int maxLength;
};
// Columns 1 to 5, in the order of the record's lines.
constexpr std::array<TextColumn, 5> kTextColumns = {{
    {&QuestionRecord::questionText, kMaxQuestionLength},
    {&QuestionRecord::optionA, kMaxShortOptionLength},
    {&QuestionRecord::optionB, kMaxLongOptionLength},
    {&QuestionRecord::optionC, kMaxShortOptionLength},
    {&QuestionRecord::optionD, kMaxLongOptionLength},
}};

std::string CodePoint(char32_t character) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(character));
    return text;
}

// As a spreadsheet names its columns: A to Z, then AA, AB and on.
std::string ColumnName(int column) {
    std::string name;
    for (int rest = column + 1; rest > 0; rest = (rest - 1) / 26) {
        name.insert(name.begin(), static_cast<char>('A' + (rest - 1) % 26));
    }
    if (column >= 0 && static_cast<std::size_t>(column) < kColumnCount) {
        name += " (";
        name += ColumnTitle(column);
        name += ")";
    }
    return name;
}

// Whether a control code's glyph in code page 852's table is a character
// the table has elsewhere: 0 shows as a blank, 21 as the section sign.
bool GlyphIsAnotherCode(std::uint8_t code) { return code < 32 && UnicodeToCp852(kCp852ToUnicode[code]) != code; }

// A text of a question file in UTF-8. A control code whose glyph would
// read back as another character is written as itself instead: the import
// then refuses it as the editor would have refused it, where the glyph
// would quietly become a blank or a section sign.
std::string CsvText(std::string_view cp852) {
    std::string text;
    std::size_t from = 0;
    for (std::size_t at = 0; at < cp852.size(); ++at) {
        const auto code = static_cast<std::uint8_t>(cp852[at]);
        if (GlyphIsAnotherCode(code)) {
            text += Cp852ToUtf8(cp852.substr(from, at - from));
            text += cp852[at];
            from = at + 1;
        }
    }
    return text + Cp852ToUtf8(cp852.substr(from));
}

char SeparatorOfForm(CsvForm form) { return form == CsvForm::Spreadsheet ? ';' : ','; }

bool SameName(std::string_view field, std::string_view name) {
    return std::equal(field.begin(), field.end(), name.begin(), name.end(), [](char a, char b) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(a) == lower(b);
    });
}

// The fields that count: those after the seventh are allowed only empty,
// as a spreadsheet pads rows to its widest one.
std::size_t UsedWidth(std::span<const std::string> fields) {
    std::size_t width = fields.size();
    while (width > kColumnCount && fields[width - 1].empty()) {
        --width;
    }
    return width;
}

bool AllEmpty(std::span<const std::string> fields) {
    return std::all_of(fields.begin(), fields.end(), [](const std::string& field) { return field.empty(); });
}

// The text in code page 852 as the editor would store it typed character
// by character; a character the editor's prompt would not take is a fault,
// and stands as "?" so that the length rules still count it.
std::string StoredText(std::string_view utf8, std::int64_t row, int column, std::vector<Fault>& faults) {
    std::string stored;
    bool malformed = false;
    std::vector<char32_t> refused;
    std::size_t index = 0;
    while (index < utf8.size()) {
        // Printable ASCII is typed as itself; only the rest needs the
        // editor's translation of a key.
        const char byte = utf8[index];
        if (byte >= ' ' && byte < 0x7F) {
            stored += byte;
            ++index;
            continue;
        }
        const auto character = DecodeUtf8(utf8, index);
        if (!character) {
            malformed = true;
            stored += '?';
            continue;
        }
        const TranslatedKey key = TranslateCharacter(*character);
        if (key.interrupt || key.codes.size() != 1 || key.codes.front() < 32) {
            if (std::find(refused.begin(), refused.end(), *character) == refused.end()) {
                refused.push_back(*character);
            }
            stored += '?';
            continue;
        }
        stored += static_cast<char>(key.codes.front());
    }
    if (malformed) {
        faults.push_back({row, column, _("not UTF-8 text (save the file as CSV in UTF-8)")});
    }
    if (std::any_of(refused.begin(), refused.end(), [](char32_t c) { return c == U'\n' || c == U'\r'; })) {
        faults.push_back({row, column, _("a line break; a text is one line")});
    }
    for (const char32_t character : refused) {
        if (character == U'\n' || character == U'\r') {
            continue;
        }
        if (character < 32 || character == 0x7F) {
            faults.push_back({row, column, Fill(_("the control character {1}"), {CodePoint(character)})});
        } else if (UnicodeToCp852(character)) {
            faults.push_back({row, column,
                              Fill(_("\"{1}\" ({2}) stands for a control code, which the editor does not take"),
                                   {EncodeUtf8(character), CodePoint(character)})});
        } else {
            faults.push_back(
                {row, column,
                 Fill(_("\"{1}\" ({2}) is not in code page 852"), {EncodeUtf8(character), CodePoint(character)})});
        }
    }
    return stored;
}

// The first column that must be empty when a row is wider than the set.
std::size_t FirstUnusedColumn(bool withNote) { return withNote ? kColumnCount + 1 : kColumnCount; }

void CheckRow(const CsvRow& row, bool withNote, std::vector<Fault>& setFaults,
              const std::function<void(QuestionRecord&&)>& sink) {
    std::vector<Fault> faults;
    const std::size_t width = UsedWidth(row.fields);
    if (width < kColumnCount) {
        faults.push_back({row.row, -1,
                          Fill(NText("{1} column where 7 are needed", "{1} columns where 7 are needed", width),
                               {std::to_string(width)})});
        setFaults.insert(setFaults.end(), faults.begin(), faults.end());
        return;
    }
    for (std::size_t column = FirstUnusedColumn(withNote); column < width; ++column) {
        if (!row.fields[column].empty()) {
            faults.push_back({row.row, static_cast<int>(column),
                              withNote ? _("a value beyond the note column") : _("a value beyond the seven columns")});
        }
    }
    QuestionRecord record;
    const auto level = ParseWholeNumber(row.fields[kLevelColumn]);
    record.level = level && *level >= 1 && *level <= kLevelCount ? static_cast<int>(*level) : 0;
    for (std::size_t i = 0; i < kTextColumns.size(); ++i) {
        const int column = kFirstTextColumn + static_cast<int>(i);
        record.*kTextColumns[i].text =
            StoredText(row.fields[static_cast<std::size_t>(column)], row.row, column, faults);
    }
    // The editor takes the letter in either case and stores it upper case.
    const std::string& letter = row.fields[kCorrectColumn];
    record.correctLetter = letter.size() == 1 && letter[0] >= 'a' && letter[0] <= 'd'
                               ? static_cast<char>(letter[0] - 'a' + 'A')
                           : letter.size() == 1 ? letter[0]
                                                : '?';
    for (Fault& fault : EditorRuleBreaks(record)) {
        fault.place = row.row;
        faults.push_back(std::move(fault));
    }
    std::stable_sort(faults.begin(), faults.end(), [](const Fault& a, const Fault& b) { return a.column < b.column; });
    if (faults.empty()) {
        sink(std::move(record));
    }
    setFaults.insert(setFaults.end(), faults.begin(), faults.end());
}

}  // namespace

std::string ColumnTitle(int column) {
    static constexpr std::array<const char*, kColumnNames.size()> kTitles = {
        N_("level"), N_("question"), N_("option A"), N_("option B"), N_("option C"), N_("option D"), N_("correct")};
    return _(kTitles[static_cast<std::size_t>(column)]);
}

std::string DescribeRowFault(const Fault& fault) {
    if (fault.place == 0) {
        return fault.rule;
    }
    if (fault.column >= 0) {
        // TRANSLATORS: {1} is a row's number, {2} a column's letter with
        // what it holds, {3} what is wrong.
        return Fill(_("row {1}, column {2}: {3}"), {std::to_string(fault.place), ColumnName(fault.column), fault.rule});
    }
    return Fill(_("row {1}: {2}"), {std::to_string(fault.place), fault.rule});
}

std::string DescribeLineFault(const Fault& fault) {
    if (fault.place == 0) {
        return fault.rule;
    }
    return Fill(_("line {1}: {2}"), {std::to_string(fault.place), fault.rule});
}

std::vector<Fault> EditorRuleBreaks(const QuestionRecord& record) {
    std::vector<Fault> faults;
    if (record.level < 1 || record.level > kLevelCount) {
        faults.push_back({0, kLevelColumn, _("not a level from 1 to 15")});
    }
    for (std::size_t i = 0; i < kTextColumns.size(); ++i) {
        const int column = kFirstTextColumn + static_cast<int>(i);
        const std::string& text = record.*kTextColumns[i].text;
        if (text.empty()) {
            faults.push_back({0, column, _("empty")});
        } else if (text.size() > static_cast<std::size_t>(kTextColumns[i].maxLength)) {
            faults.push_back({0, column,
                              Fill(NText("longer than {1} character ({2})", "longer than {1} characters ({2})",
                                         static_cast<unsigned long>(kTextColumns[i].maxLength)),
                                   {std::to_string(kTextColumns[i].maxLength), std::to_string(text.size())})});
        }
        if (std::any_of(text.begin(), text.end(), [](char byte) { return static_cast<std::uint8_t>(byte) < 32; })) {
            faults.push_back({0, column, _("a control code, which cannot be typed")});
        }
    }
    if (record.correctLetter < 'A' || record.correctLetter > 'D') {
        faults.push_back({0, kCorrectColumn, _("not A, B, C or D")});
    }
    return faults;
}

std::vector<Fault> ReadQuestionSet(std::string_view csvBytes, const std::function<void(QuestionRecord&&)>& sink) {
    std::vector<Fault> faults;
    bool anyRecord = false;
    const std::function<void(QuestionRecord &&)> countingSink = [&](QuestionRecord&& record) {
        anyRecord = true;
        sink(std::move(record));
    };
    bool withNote = false;
    const CsvEnd end = ReadCsv(csvBytes, [&](const CsvRow& row) {
        if (row.row == 1) {
            const std::size_t width = UsedWidth(row.fields);
            bool matches = false;
            for (const auto& [names, note] :
                 {std::pair{kColumnNames, kNoteColumnName}, std::pair{kSlovakColumnNames, kSlovakNoteColumnName}}) {
                withNote = width == kColumnCount + 1 && SameName(row.fields[kColumnCount], note);
                matches = width == kColumnCount || withNote;
                for (std::size_t i = 0; matches && i < kColumnCount; ++i) {
                    matches = SameName(row.fields[i], names[i]);
                }
                if (matches) {
                    break;
                }
            }
            if (!matches) {
                withNote = false;
                faults.push_back({1, -1,
                                  _("the header row must be: level, question, A, B, C, D, correct (or in Slovak: "
                                    "úroveň, otázka, A, B, C, D, správna)")});
            }
        } else if (!AllEmpty(row.fields)) {
            CheckRow(row, withNote, faults, countingSink);
        }
    });
    if (end.rows == 0 && !end.error) {
        faults.push_back({0, -1, _("no header row (level, question, A, B, C, D, correct)")});
    } else if (end.error) {
        faults.push_back({end.errorRow, -1, *end.error});
    } else if (!anyRecord && faults.empty()) {
        faults.push_back({0, -1, _("no questions: the file has only its header row")});
    }
    return faults;
}

ImportedSet ReadQuestionSet(std::string_view csvBytes) {
    ImportedSet set;
    set.faults = ReadQuestionSet(csvBytes, [&](QuestionRecord&& record) { set.records.push_back(std::move(record)); });
    if (!set.faults.empty()) {
        set.records.clear();
    }
    return set;
}

HeaderLanguage HeaderLanguageOfMessages() {
    // TRANSLATORS: the first column of a CSV export's header; "úroveň"
    // gives the Slovak header (úroveň, otázka, A, B, C, D, správna), any
    // other translation the English one, the two that an import takes.
    return std::string_view(_("level (the header of a CSV export)")) == "úroveň" ? HeaderLanguage::Slovak
                                                                                 : HeaderLanguage::English;
}

std::string QuestionSetHeader(CsvForm form, HeaderLanguage language) {
    const auto& names = language == HeaderLanguage::Slovak ? kSlovakColumnNames : kColumnNames;
    const std::vector<std::string> header(names.begin(), names.end());
    std::string csv = form == CsvForm::Spreadsheet ? std::string(kByteOrderMark) : std::string();
    AppendCsvLine(csv, header, SeparatorOfForm(form));
    return csv;
}

void AppendQuestionRow(std::string& csv, const QuestionRecord& record, CsvForm form) {
    const std::string fields[] = {
        std::to_string(record.level),
        CsvText(record.questionText),
        CsvText(record.optionA),
        CsvText(record.optionB),
        CsvText(record.optionC),
        CsvText(record.optionD),
        std::string(1, record.correctLetter),
    };
    AppendCsvLine(csv, fields, SeparatorOfForm(form));
}

std::string WriteQuestionSet(const std::vector<QuestionRecord>& records, CsvForm form) {
    std::string csv = QuestionSetHeader(form);
    for (const QuestionRecord& record : records) {
        AppendQuestionRow(csv, record, form);
    }
    return csv;
}

std::string QuestionFileBytes(const std::vector<QuestionRecord>& records) {
    std::string bytes;
    for (const QuestionRecord& record : records) {
        bytes += QuestionRecordBytes(record);
    }
    return bytes;
}

}  // namespace kvizomat::sady
