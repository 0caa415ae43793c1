// Terminal keys to DOS key codes.
#include "common/console/terminal_keys.h"

#include <cwchar>
#include <string_view>
#include <utility>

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

namespace {

// xterm's modifier parameter: 1 + Shift 1 + Alt 2 + Ctrl 4.
constexpr int kShift = 2;
constexpr int kCtrl = 5;
constexpr int kFirstModifier = 2;
constexpr int kLastModifier = 8;

struct FunctionKey {
    NamedKey plain;
    NamedKey shifted;
    NamedKey controlled;
};

constexpr FunctionKey kFunctionKeys[] = {
    {NamedKey::F1, NamedKey::ShiftF1, NamedKey::CtrlF1},    {NamedKey::F2, NamedKey::ShiftF2, NamedKey::CtrlF2},
    {NamedKey::F3, NamedKey::ShiftF3, NamedKey::CtrlF3},    {NamedKey::F4, NamedKey::ShiftF4, NamedKey::CtrlF4},
    {NamedKey::F5, NamedKey::ShiftF5, NamedKey::CtrlF5},    {NamedKey::F6, NamedKey::ShiftF6, NamedKey::CtrlF6},
    {NamedKey::F7, NamedKey::ShiftF7, NamedKey::CtrlF7},    {NamedKey::F8, NamedKey::ShiftF8, NamedKey::CtrlF8},
    {NamedKey::F9, NamedKey::ShiftF9, NamedKey::CtrlF9},    {NamedKey::F10, NamedKey::ShiftF10, NamedKey::CtrlF10},
    {NamedKey::F11, NamedKey::ShiftF11, NamedKey::CtrlF11}, {NamedKey::F12, NamedKey::ShiftF12, NamedKey::CtrlF12},
};

// A key with a modifier as DOS reads it: Shift leaves a cursor key as it
// is (the BIOS gives Shift+Up the code of Up), Shift and Ctrl make the
// function keys' own codes; any other combination has no code here.
std::optional<NamedKey> Modified(NamedKey key, int modifier) {
    for (const FunctionKey& function : kFunctionKeys) {
        if (function.plain == key) {
            if (modifier == kShift) {
                return function.shifted;
            }
            return modifier == kCtrl ? std::optional<NamedKey>(function.controlled) : std::nullopt;
        }
    }
    return modifier == kShift ? std::optional<NamedKey>(key) : std::nullopt;
}

// The cursor keys that end in a letter, in both modes (ESC [ A, ESC O A).
struct FinalKey {
    char final;
    NamedKey key;
};
constexpr FinalKey kCursorFinals[] = {
    {'A', NamedKey::Up},   {'B', NamedKey::Down}, {'C', NamedKey::Right},
    {'D', NamedKey::Left}, {'H', NamedKey::Home}, {'F', NamedKey::End},
};
// F1 to F4 as ESC O P to ESC O S.
constexpr FinalKey kFunctionFinals[] = {
    {'P', NamedKey::F1},
    {'Q', NamedKey::F2},
    {'R', NamedKey::F3},
    {'S', NamedKey::F4},
};

// The VT220 keys, ESC [ number ~; 1 and 4 are Find and Select where the
// Linux console and PuTTY put Home and End, 7 and 8 are rxvt's.
struct NumberedKey {
    int number;
    NamedKey key;
};
constexpr NumberedKey kNumberedKeys[] = {
    {1, NamedKey::Home},     {2, NamedKey::Insert}, {3, NamedKey::Delete}, {4, NamedKey::End},  {5, NamedKey::PageUp},
    {6, NamedKey::PageDown}, {7, NamedKey::Home},   {8, NamedKey::End},    {11, NamedKey::F1},  {12, NamedKey::F2},
    {13, NamedKey::F3},      {14, NamedKey::F4},    {15, NamedKey::F5},    {17, NamedKey::F6},  {18, NamedKey::F7},
    {19, NamedKey::F8},      {20, NamedKey::F9},    {21, NamedKey::F10},   {23, NamedKey::F11}, {24, NamedKey::F12},
};
// rxvt's and PuTTY's Shift+F3 to Shift+F10 (their Shift+F1 and F2 are F11 and F12).
constexpr NumberedKey kShiftedNumberedKeys[] = {
    {25, NamedKey::ShiftF3}, {26, NamedKey::ShiftF4}, {28, NamedKey::ShiftF5}, {29, NamedKey::ShiftF6},
    {31, NamedKey::ShiftF7}, {32, NamedKey::ShiftF8}, {33, NamedKey::ShiftF9}, {34, NamedKey::ShiftF10},
};

}  // namespace

std::vector<KeySequence> TerminalKeySequences() {
    std::vector<KeySequence> sequences;
    const auto add = [&sequences](std::string bytes, std::optional<NamedKey> key) {
        sequences.push_back({std::move(bytes), key});
    };
    const auto addModified = [&add](std::string_view before, std::string_view after, NamedKey key) {
        for (int modifier = kFirstModifier; modifier <= kLastModifier; ++modifier) {
            add(std::string(before) + std::to_string(modifier) + std::string(after), Modified(key, modifier));
        }
    };
    for (const FinalKey& cursor : kCursorFinals) {
        add(std::string("\x1b[") + cursor.final, cursor.key);
        add(std::string("\x1bO") + cursor.final, cursor.key);
        addModified("\x1b[1;", std::string(1, cursor.final), cursor.key);
    }
    // rxvt: Shift with the arrows as ESC [ a, Ctrl as ESC O a.
    for (const FinalKey& cursor : kCursorFinals) {
        if (cursor.final >= 'A' && cursor.final <= 'D') {
            const char lower = static_cast<char>(cursor.final - 'A' + 'a');
            add(std::string("\x1b[") + lower, Modified(cursor.key, kShift));
            add(std::string("\x1bO") + lower, Modified(cursor.key, kCtrl));
        }
    }
    for (const FinalKey& function : kFunctionFinals) {
        add(std::string("\x1bO") + function.final, function.key);
        addModified("\x1b[1;", std::string(1, function.final), function.key);
        // Older xterms and Konsole: the modifier inside ESC O.
        addModified("\x1bO", std::string(1, function.final), function.key);
    }
    for (const NumberedKey& numbered : kNumberedKeys) {
        const std::string start = "\x1b[" + std::to_string(numbered.number);
        add(start + "~", numbered.key);
        addModified(start + ";", "~", numbered.key);
        // rxvt's Shift, Ctrl and both.
        add(start + "$", Modified(numbered.key, kShift));
        add(start + "^", Modified(numbered.key, kCtrl));
        add(start + "@", std::nullopt);
    }
    for (const NumberedKey& numbered : kShiftedNumberedKeys) {
        add("\x1b[" + std::to_string(numbered.number) + "~", numbered.key);
    }
    // The Linux console's F1 to F5.
    for (const auto& [final, key] :
         {std::pair{'A', NamedKey::F1}, std::pair{'B', NamedKey::F2}, std::pair{'C', NamedKey::F3},
          std::pair{'D', NamedKey::F4}, std::pair{'E', NamedKey::F5}}) {
        add(std::string("\x1b[[") + final, key);
    }
    add("\x1b[Z", NamedKey::ShiftTab);
    // The keypad's Enter in the keypad's application mode.
    add("\x1bOM", NamedKey::Enter);
    return sequences;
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
    const std::size_t result = ::mbrtoc32(&character, &input, 1, &state_);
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
