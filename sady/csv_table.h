// Spreadsheet files (RFC 4180 CSV) as rows of fields, read and written by
// libcsv. What spreadsheets add when they save is taken as they write it:
// a UTF-8 byte-order mark, a semicolon in place of the comma (the header
// row tells which), quoted fields with separators, quotes and line breaks.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kvizomat::sady {

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct CsvRow {
    int row = 0;  // counted from 1, the header included, as a spreadsheet numbers its rows
    std::span<const std::string> fields;
};

// How the reading ended.
struct CsvEnd {
    char separator = ',';
    int rows = 0;
    // Malformed quoting stops the reading: the row where it was found and why.
    std::optional<std::string> error;
    int errorRow = 0;
};

// Hands each row to the sink as soon as it is read, in one row's memory:
// the strings of a row's fields are reused for the next. Fields are kept byte for byte:
// nothing is trimmed, and a line break inside a quoted field stays in it.
// Rows without any character (blank lines) are not rows.
CsvEnd ReadCsv(std::string_view bytes, const std::function<void(const CsvRow&)>& sink);

// The separator of a file: the one that ends the first field of its first
// row, as a spreadsheet saving the header writes it; a comma when that row
// holds a single field.
char SeparatorOf(std::string_view bytes);

// One row: every field quoted, ended by CR LF, appended to the text.
void AppendCsvLine(std::string& text, std::span<const std::string> fields, char separator);

}  // namespace kvizomat::sady
