// The key mapping of the terminal backend over arbitrary keys: whatever the
// terminal library hands over (any named key, any character value, valid
// Unicode or not) becomes nothing, one ordinary code or the two codes of an
// extended key, and the console reads the codes back as the same keys. A
// character that code page 852 has comes through as its byte. The same
// input is also taken as the bytes a UTF-8 terminal sends for typed
// characters, through the decoder that makes characters of them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <iconv.h>

#include "common/console/console.h"
#include "common/console/cp852.h"
#include "common/console/terminal_keys.h"
#include "common/console/test_double/fake_platform.h"
#include "fuzz/checks/checks.h"

namespace kvizomat::fuzz {
namespace {

constexpr int kNamedKeyCount = static_cast<int>(NamedKey::Backspace) + 1;
// A word whose top byte is this names a key; any other word is a character.
constexpr std::uint32_t kNamedKeyTag = 0xFF;

struct KeyEvent {
    bool named = false;
    NamedKey key = NamedKey::F1;
    char32_t character = 0;
};

std::vector<KeyEvent> SplitKeyEvents(Bytes input) {
    std::vector<KeyEvent> events;
    for (std::size_t at = 0; at + 4 <= input.size(); at += 4) {
        const std::uint32_t word = input[at] | (input[at + 1] << 8) | (input[at + 2] << 16) |
                                   (static_cast<std::uint32_t>(input[at + 3]) << 24);
        if (word >> 24 == kNamedKeyTag) {
            events.push_back({true, static_cast<NamedKey>(static_cast<int>(word & 0xFF) % kNamedKeyCount), 0});
        } else {
            events.push_back({false, NamedKey::F1, static_cast<char32_t>(word)});
        }
    }
    return events;
}

bool IsScanCodeOf(NamedKey key, std::uint8_t scanCode) {
    for (const ExtendedKey& extended : kExtendedKeys) {
        if (extended.key == key) {
            return extended.scanCode == scanCode;
        }
    }
    return false;
}

Failure CheckNamedKey(NamedKey key, const TranslatedKey& translated) {
    const auto& codes = translated.codes;
    if (translated.interrupt || codes.empty() || codes.size() > 2) {
        return "named key " + std::to_string(static_cast<int>(key)) + " is not one key";
    }
    if (codes.size() == 1) {
        const bool plain = (key == NamedKey::Enter && codes[0] == kKeyEnter) ||
                           (key == NamedKey::Backspace && codes[0] == kKeyBackspace);
        return plain ? std::nullopt
                     : Failure("named key " + std::to_string(static_cast<int>(key)) + " gave a plain code");
    }
    if (codes[0] != kKeyExtendedPrefix || !IsScanCodeOf(key, codes[1])) {
        return "named key " + std::to_string(static_cast<int>(key)) + " gave codes other than its scan code";
    }
    return std::nullopt;
}

Failure CheckCharacter(char32_t character, const TranslatedKey& translated) {
    const std::string name = "character " + std::to_string(static_cast<std::uint32_t>(character));
    const auto& codes = translated.codes;
    if (translated.interrupt) {
        return character == kCtrlC && codes.empty() ? std::nullopt : Failure(name + " asked for the end");
    }
    if (codes.size() > 1 || (codes.size() == 1 && codes[0] == kKeyExtendedPrefix)) {
        return name + " gave more than one ordinary code";
    }
    const std::optional<std::uint8_t> byte = UnicodeToCp852(character);
    if (codes.empty()) {
        // Only what code page 852 lacks, NUL and pictures of control codes are dropped.
        const bool mayDrop = character == 0 || character >= 0x80 ? !byte || *byte < 0x20 : false;
        return mayDrop ? std::nullopt : Failure(name + " was dropped");
    }
    const std::uint8_t code = codes[0];
    if (character == U'\r' || character == U'\n') {
        return code == kKeyEnter ? std::nullopt : Failure(name + " is not Enter");
    }
    if (character == U'\b' || character == 0x7F) {
        return code == kKeyBackspace ? std::nullopt : Failure(name + " is not Backspace");
    }
    const bool same = character < 0x80 ? code == character : kCp852ToUnicode[code] == character && code >= 0x20;
    return same ? std::nullopt : Failure(name + " gave a code of another character");
}

// iconv, not the decoder under test, says what valid UTF-8 holds; nothing
// when the input is not valid UTF-8 as a whole.
std::optional<std::u32string> IconvDecode(Bytes input) {
    const iconv_t convert = iconv_open("UTF-32LE", "UTF-8");
    if (convert == reinterpret_cast<iconv_t>(-1)) {
        return std::nullopt;
    }
    std::string in(reinterpret_cast<const char*>(input.data()), input.size());
    std::string out(input.size() * 4 + 4, '\0');
    char* inNext = in.data();
    std::size_t inLeft = in.size();
    char* outNext = out.data();
    std::size_t outLeft = out.size();
    const std::size_t result = iconv(convert, &inNext, &inLeft, &outNext, &outLeft);
    iconv_close(convert);
    if (result == static_cast<std::size_t>(-1) || inLeft != 0) {
        return std::nullopt;
    }
    std::u32string characters;
    for (std::size_t at = 0; at + 4 <= out.size() - outLeft; at += 4) {
        const auto byte = [&](std::size_t index) {
            return static_cast<char32_t>(static_cast<unsigned char>(out[at + index]));
        };
        characters += static_cast<char32_t>(byte(0) | (byte(1) << 8) | (byte(2) << 16) | (byte(3) << 24));
    }
    return characters;
}

// The whole input as the bytes a UTF-8 terminal sends: each ASCII byte comes
// out as itself at once, whatever came before it (an invalid byte never takes
// the key after it along); a valid input decodes as iconv decodes it; every
// character is one of Unicode's and maps as a typed key must.
Failure CheckTerminalBytes(Bytes input) {
    KeyByteDecoder decoder;
    std::u32string decoded;
    for (std::size_t at = 0; at < input.size(); ++at) {
        const std::optional<char32_t> character = decoder.Take(input[at]);
        if (input[at] < 0x80 && character != static_cast<char32_t>(input[at])) {
            return "the ASCII byte at " + std::to_string(at) + " did not come out as itself";
        }
        if (character) {
            if (*character > 0x10FFFF || (*character >= 0xD800 && *character <= 0xDFFF)) {
                return "the byte at " + std::to_string(at) + " completed no Unicode character";
            }
            if (auto failure = CheckCharacter(*character, TranslateCharacter(*character))) {
                return failure;
            }
            decoded += *character;
        }
    }
    if (const std::optional<std::u32string> whole = IconvDecode(input); whole && *whole != decoded) {
        return "valid UTF-8 decoded otherwise than iconv decodes it";
    }
    return std::nullopt;
}

// The codes of all keys, read back by the console key by key.
Failure CheckReadBack(const std::vector<TranslatedKey>& keys) {
    testing::FakePlatform platform;
    std::vector<KeyStroke> expected;
    for (const TranslatedKey& key : keys) {
        for (const std::uint8_t code : key.codes) {
            platform.Press(code);
        }
        if (key.codes.size() == 1) {
            expected.push_back({key.codes[0], false});
        } else if (key.codes.size() == 2) {
            expected.push_back({key.codes[1], true});
        }
    }
    Console console(platform);
    for (std::size_t index = 0; index < expected.size(); ++index) {
        if (console.ReadKeyStroke() != expected[index]) {
            return "key " + std::to_string(index + 1) + " reads back as another key";
        }
    }
    return platform.ScriptDone() ? std::nullopt : Failure("codes are left over after the last key");
}

}  // namespace

Failure CheckKeysInput(Bytes input) {
    std::vector<TranslatedKey> keys;
    for (const KeyEvent& event : SplitKeyEvents(input)) {
        const TranslatedKey translated =
            event.named ? TranslateNamedKey(event.key) : TranslateCharacter(event.character);
        if (auto failure =
                event.named ? CheckNamedKey(event.key, translated) : CheckCharacter(event.character, translated)) {
            return failure;
        }
        keys.push_back(translated);
    }
    if (auto failure = CheckTerminalBytes(input)) {
        return failure;
    }
    return CheckReadBack(keys);
}

}  // namespace kvizomat::fuzz
