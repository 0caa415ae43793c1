// Spreadsheet files (RFC 4180 CSV) as rows of fields, read and written by
// libcsv. What spreadsheets add when they save is taken as they write it:
// a UTF-8 byte-order mark, a semicolon in place of the comma (the header
// row tells which), quoted fields with separators, quotes and line breaks.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kvizomat::sady {

struct CsvRow {
    int row = 0;  // counted from 1, the header included, as a spreadsheet numbers its rows
    std::vector<std::string> fields;
};

struct CsvTable {
    std::vector<CsvRow> rows;
    char separator = ',';
    // Malformed quoting stops the reading: the row where it was found and why.
    std::optional<std::string> error;
    int errorRow = 0;
};

// Fields are kept byte for byte: nothing is trimmed, and a line break inside
// a quoted field stays in it. Rows without any character (blank lines) are
// not rows.
CsvTable ReadCsv(std::string_view bytes);

// One row: every field quoted, separated by commas, ended by CR LF.
std::string CsvLine(std::span<const std::string> fields);

}  // namespace kvizomat::sady
