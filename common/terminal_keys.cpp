// Terminal keys to DOS key codes.
#include "common/terminal_keys.h"

#include "common/cp852.h"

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

}  // namespace kvizomat
