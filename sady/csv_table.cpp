// libcsv behind the rows.
#include "sady/csv_table.h"

#include <csv.h>

#include <memory>
#include <new>

#include "common/console/messages.h"

namespace kvizomat::sady {
namespace {

// Blanks are data: the editor keeps them, so the parser must not drop them
// around unquoted fields as it does by default.
int NothingIsBlank(unsigned char) { return 0; }

struct Collector {
    const std::function<void(const CsvRow&)>& sink;
    int rows = 0;
    // The first `used` strings are the fields of the row being read; the
    // rest keep their buffers for the rows to come.
    std::vector<std::string> fields;
    std::size_t used = 0;
};

void EndOfField(void* data, std::size_t length, void* sink) {
    auto& collector = *static_cast<Collector*>(sink);
    if (collector.used == collector.fields.size()) {
        collector.fields.emplace_back();
    }
    collector.fields[collector.used++].assign(static_cast<const char*>(data), data == nullptr ? 0 : length);
}

void EndOfRow(int, void* sink) {
    auto& collector = *static_cast<Collector*>(sink);
    ++collector.rows;
    collector.sink({collector.rows, std::span<const std::string>(collector.fields).first(collector.used)});
    collector.used = 0;
}

struct ParserDeleter {
    void operator()(csv_parser* parser) const {
        csv_free(parser);
        delete parser;
    }
};

}  // namespace

char SeparatorOf(std::string_view bytes) {
    if (bytes.starts_with(kByteOrderMark)) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    bool quoted = false;
    for (const char byte : bytes) {
        if (byte == '"') {
            quoted = !quoted;
        } else if (!quoted && (byte == ',' || byte == ';')) {
            return byte;
        } else if (!quoted && (byte == '\n' || byte == '\r')) {
            break;
        }
    }
    return ',';
}

CsvEnd ReadCsv(std::string_view bytes, const std::function<void(const CsvRow&)>& sink) {
    if (bytes.starts_with(kByteOrderMark)) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    CsvEnd end;
    end.separator = SeparatorOf(bytes);
    std::unique_ptr<csv_parser, ParserDeleter> parser(new csv_parser{});
    if (csv_init(parser.get(), CSV_STRICT | CSV_STRICT_FINI) != 0) {
        throw std::bad_alloc();
    }
    csv_set_delim(parser.get(), static_cast<unsigned char>(end.separator));
    csv_set_space_func(parser.get(), NothingIsBlank);
    Collector collector{sink, 0, {}, 0};
    const std::size_t taken = csv_parse(parser.get(), bytes.data(), bytes.size(), EndOfField, EndOfRow, &collector);
    const bool finished = taken == bytes.size() && csv_fini(parser.get(), EndOfField, EndOfRow, &collector) == 0;
    end.rows = collector.rows;
    if (!finished) {
        const int error = csv_error(parser.get());
        if (error == CSV_ENOMEM || error == CSV_ETOOBIG) {
            throw std::bad_alloc();
        }
        end.errorRow = end.rows + 1;
        end.error = taken == bytes.size() ? _("a quoted field is not closed before the end of the file")
                                          : _("a quote inside a field that does not start with one, or text "
                                              "after a field's closing quote");
    }
    return end;
}

void AppendCsvLine(std::string& text, std::span<const std::string> fields, char separator) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            text += separator;
        }
        // At most every byte doubled, and the two quotes around.
        const std::size_t at = text.size();
        text.resize(at + fields[i].size() * 2 + 2);
        text.resize(at + csv_write(text.data() + at, fields[i].size() * 2 + 2, fields[i].data(), fields[i].size()));
    }
    text += "\r\n";
}

}  // namespace kvizomat::sady
