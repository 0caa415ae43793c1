// Run-time conversions between CP852 and UTF-8, over the one shared table.
#include "common/console/cp852.h"

namespace kvizomat {

std::string EncodeUtf8(char32_t character) {
    std::string out;
    if (character < 0x80) {
        out += static_cast<char>(character);
    } else if (character < 0x800) {
        out += static_cast<char>(0xC0 | (character >> 6));
        out += static_cast<char>(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        out += static_cast<char>(0xE0 | (character >> 12));
        out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (character >> 18));
        out += static_cast<char>(0x80 | ((character >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (character & 0x3F));
    }
    return out;
}

std::string Cp852ToUtf8(std::string_view cp852) {
    std::string out;
    out.reserve(cp852.size());
    for (const char byte : cp852) {
        const auto code = static_cast<std::uint8_t>(byte);
        if (code == 7 || code == 8 || code == 10 || code == 13) {
            out += byte;
        } else {
            out += EncodeUtf8(kCp852ToUnicode[code]);
        }
    }
    return out;
}

std::string Utf8ToCp852(std::string_view utf8) {
    std::string out;
    std::size_t index = 0;
    while (index < utf8.size()) {
        const auto character = DecodeUtf8(utf8, index);
        if (!character) {
            continue;
        }
        if (const auto code = UnicodeToCp852(*character)) {
            out += static_cast<char>(*code);
        }
    }
    return out;
}

}  // namespace kvizomat
