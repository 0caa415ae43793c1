// Terminal keys to DOS key codes.
#include "common/console/terminal_keys.h"

#include <cwchar>

#include "common/console/cp852.h"

namespace kvizomat {

TranslatedKey TranslateNamedKey(NamedKey key) {
    switch (key) {
    case NamedKey::Enter: return {{kKeyEnter}};
    case NamedKey::Backspace: return {{kKeyBackspace}};
    default: break;
    }
    for (const ExtendedKey& extended : kExtendedKeys) {
        if (extended.key == key) {
            return {{kKeyExtendedPrefix, extended.scanCode}};
        }
    }
    return {};
}

TranslatedKey TranslateCharacter(char32_t character) {
    switch (character) {
    case 0: return {};
    case kCtrlC: return {{}, true};
    case U'\n':
    case U'\r': return {{kKeyEnter}};
    case 0x7F:
    case U'\b': return {{kKeyBackspace}};
    default: break;
    }
    if (character < 0x80) {
        return {{static_cast<std::uint8_t>(character)}};
    }
    const auto code = UnicodeToCp852(character);
    if (!code || *code < 0x20) {
        return {};
    }
    return {{*code}};
}

// Decoded under C.UTF-8 whatever the program's locale is: the terminal
// backend runs in a UTF-8 locale, the tests and the fuzzer in "C".
KeyByteDecoder::KeyByteDecoder() : utf8_(newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr))) {}

KeyByteDecoder::~KeyByteDecoder() {
    if (utf8_ != static_cast<locale_t>(nullptr)) {
        freelocale(utf8_);
    }
}

std::optional<char32_t> KeyByteDecoder::Take(std::uint8_t byte) {
    const bool continuing = inSequence_;
    if (const auto character = Decode(byte)) {
        return character;
    }
    // The byte broke a sequence begun before it: that part is dropped, and
    // the byte may well start one of its own (or be an Enter).
    if (continuing && !inSequence_) {
        return Decode(byte);
    }
    return std::nullopt;
}

std::optional<char32_t> KeyByteDecoder::Decode(std::uint8_t byte) {
    if (utf8_ == static_cast<locale_t>(nullptr)) {
        inSequence_ = false;
        return byte < 0x80 ? std::optional<char32_t>(byte) : std::nullopt;
    }
    const locale_t previous = uselocale(utf8_);
    char32_t character = 0;
    const char input = static_cast<char>(byte);
    const std::size_t result = std::mbrtoc32(&character, &input, 1, &state_);
    uselocale(previous);
    if (result == static_cast<std::size_t>(-2)) {
        inSequence_ = true;
        return std::nullopt;
    }
    inSequence_ = false;
    if (result == static_cast<std::size_t>(-1) || result == static_cast<std::size_t>(-3)) {
        state_ = {};
        return std::nullopt;
    }
    // The C library reads the old six-byte forms beyond Unicode too; no
    // terminal sends such a character.
    if (character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) {
        return std::nullopt;
    }
    return character;
}

}  // namespace kvizomat
