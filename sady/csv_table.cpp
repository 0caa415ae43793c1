// libcsv behind the row table.
#include "sady/csv_table.h"

#include <csv.h>

#include <memory>
#include <new>

namespace kvizomat::sady {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The separator of the first row: a semicolon when it has more of them than
// commas outside quotes, as a spreadsheet in a locale with the decimal comma
// writes them.
char SeparatorOfHeader(std::string_view bytes) {
    int commas = 0;
    int semicolons = 0;
    bool quoted = false;
    for (const char byte : bytes) {
        if (byte == '"') {
            quoted = !quoted;
        } else if (!quoted && (byte == '\n' || byte == '\r')) {
            break;
        } else if (!quoted && byte == ',') {
            ++commas;
        } else if (!quoted && byte == ';') {
            ++semicolons;
        }
    }
    return semicolons > commas ? ';' : ',';
}

// Blanks are data: the editor keeps them, so the parser must not drop them
// around unquoted fields as it does by default.
int NothingIsBlank(unsigned char) { return 0; }

struct Collector {
    CsvTable& table;
    std::vector<std::string> fields;
};

void EndOfField(void* data, std::size_t length, void* sink) {
    auto& collector = *static_cast<Collector*>(sink);
    collector.fields.emplace_back(static_cast<const char*>(data), data == nullptr ? 0 : length);
}

void EndOfRow(int, void* sink) {
    auto& collector = *static_cast<Collector*>(sink);
    const int row = static_cast<int>(collector.table.rows.size()) + 1;
    collector.table.rows.push_back({row, std::move(collector.fields)});
    collector.fields.clear();
}

struct ParserDeleter {
    void operator()(csv_parser* parser) const {
        csv_free(parser);
        delete parser;
    }
};

}  // namespace

CsvTable ReadCsv(std::string_view bytes) {
    if (bytes.starts_with(kByteOrderMark)) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    CsvTable table;
    table.separator = SeparatorOfHeader(bytes);
    std::unique_ptr<csv_parser, ParserDeleter> parser(new csv_parser{});
    if (csv_init(parser.get(), CSV_STRICT | CSV_STRICT_FINI) != 0) {
        throw std::bad_alloc();
    }
    csv_set_delim(parser.get(), static_cast<unsigned char>(table.separator));
    csv_set_space_func(parser.get(), NothingIsBlank);
    Collector collector{table, {}};
    const std::size_t taken = csv_parse(parser.get(), bytes.data(), bytes.size(), EndOfField, EndOfRow, &collector);
    const bool finished = taken == bytes.size() && csv_fini(parser.get(), EndOfField, EndOfRow, &collector) == 0;
    if (!finished) {
        const int error = csv_error(parser.get());
        if (error == CSV_ENOMEM || error == CSV_ETOOBIG) {
            throw std::bad_alloc();
        }
        table.errorRow = static_cast<int>(table.rows.size()) + 1;
        table.error = taken == bytes.size() ? "a quoted field is not closed before the end of the file"
                                            : "a quote inside a field that does not start with one, or text "
                                              "after a field's closing quote";
    }
    return table;
}

std::string CsvLine(std::span<const std::string> fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            line += ',';
        }
        // At most every byte doubled, and the two quotes around.
        std::string quoted(fields[i].size() * 2 + 2, '\0');
        quoted.resize(csv_write(quoted.data(), quoted.size(), fields[i].data(), fields[i].size()));
        line += quoted;
    }
    line += "\r\n";
    return line;
}

}  // namespace kvizomat::sady
