// The error line of a failed data file, as the program prints it on its way
// out.
#include "common/console/program_end.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string_view>
#include <system_error>

#include "common/console/messages.h"

namespace kvizomat {

namespace {

struct NamedEscape {
    char byte;
    char name;
};
constexpr NamedEscape kNamedEscapes[] = {{'\\', '\\'}, {'\n', 'n'}, {'\r', 'r'}, {'\t', 't'}};

bool IsControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

// U+0080 to U+009F in UTF-8: C2 and a byte of 80 to 9F.
bool StartsC1Control(std::string_view bytes) {
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xC2 &&
           (static_cast<unsigned char>(bytes[1]) & 0xE0) == 0x80;
}

void AppendHexEscape(std::string& shown, char byte) {
    char escape[5];
    std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(byte));
    shown += escape;
}

}  // namespace

std::string ShownPath(const std::filesystem::path& path) {
    const std::string_view bytes = path.native();
    std::string shown;
    shown.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const char byte = bytes[at];
        const auto named = std::find_if(std::begin(kNamedEscapes), std::end(kNamedEscapes),
                                        [byte](const NamedEscape& escape) { return escape.byte == byte; });
        if (named != std::end(kNamedEscapes)) {
            shown += '\\';
            shown += named->name;
        } else if (StartsC1Control(bytes.substr(at))) {
            AppendHexEscape(shown, bytes[at]);
            AppendHexEscape(shown, bytes[++at]);
        } else if (IsControl(static_cast<unsigned char>(byte))) {
            AppendHexEscape(shown, byte);
        } else {
            shown += byte;
        }
    }
    return shown;
}

std::filesystem::path WholePath(const std::filesystem::path& path) {
    if (path.empty() || path.is_absolute()) {
        return path;
    }
    std::error_code unknown;
    const std::filesystem::path current = std::filesystem::current_path(unknown);
    return unknown ? path : current / path;
}

int ShownErrorNumber(int systemErrorNumber) {
#ifdef __EMSCRIPTEN__
    static constexpr struct {
        int own;
        int onLinux;
    } kLinuxNumbers[] = {
#include "linux_error_numbers.inc"
    };
    for (const auto& entry : kLinuxNumbers) {
        if (entry.own == systemErrorNumber) {
            return entry.onLinux;
        }
    }
#endif
    return systemErrorNumber;
}

std::string FileError::Message() const {
    return ShownPath(path_) + ": " + (reason_.empty() ? SystemErrorText(errorNumber_) : reason_) + " " +
           Fill(_("(error {1})"), {std::to_string(errorNumber())});
}

}  // namespace kvizomat
