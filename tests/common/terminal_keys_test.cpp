// Terminal keys as DOS key codes: every extended key, the forms of Enter
// and Backspace, control keys, Slovak letters and what must be dropped.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/console/terminal_keys.h"

namespace kvizomat {
namespace {

using Codes = std::vector<std::uint8_t>;

TEST(TerminalKeys, TheProgramsKeysArriveAsZeroAndTheirScanCode) {
    struct Case {
        NamedKey key;
        Scan scan;
    };
    const Case cases[] = {
        {NamedKey::F1, Scan::F1},         {NamedKey::F2, Scan::F2},
        {NamedKey::F3, Scan::F3},         {NamedKey::F4, Scan::F4},
        {NamedKey::F5, Scan::F5},         {NamedKey::F6, Scan::F6},
        {NamedKey::F7, Scan::F7},         {NamedKey::F8, Scan::F8},
        {NamedKey::F9, Scan::F9},         {NamedKey::F10, Scan::F10},
        {NamedKey::F11, Scan::F11},       {NamedKey::F12, Scan::F12},
        {NamedKey::Home, Scan::Home},     {NamedKey::Up, Scan::Up},
        {NamedKey::PageUp, Scan::PageUp}, {NamedKey::Left, Scan::Left},
        {NamedKey::Right, Scan::Right},   {NamedKey::End, Scan::End},
        {NamedKey::Down, Scan::Down},     {NamedKey::PageDown, Scan::PageDown},
        {NamedKey::Insert, Scan::Insert}, {NamedKey::Delete, Scan::Delete},
    };
    for (const Case& c : cases) {
        const TranslatedKey translated = TranslateNamedKey(c.key);
        EXPECT_EQ(translated.codes, (Codes{0, static_cast<std::uint8_t>(c.scan)})) << "scan " << int(c.scan);
        EXPECT_FALSE(translated.interrupt);
    }
}

TEST(TerminalKeys, ModifiedFunctionKeysHaveTheirBiosCodes) {
    struct Case {
        NamedKey key;
        std::uint8_t scan;
    };
    // Shift+F1..F10 follow F10, Ctrl+F1..F10 follow those; F11 and F12
    // have codes of their own.
    const Case cases[] = {
        {NamedKey::ShiftF1, 84},   {NamedKey::ShiftF10, 93}, {NamedKey::ShiftF11, 135},
        {NamedKey::ShiftF12, 136}, {NamedKey::CtrlF1, 94},   {NamedKey::CtrlF10, 103},
        {NamedKey::CtrlF11, 137},  {NamedKey::CtrlF12, 138}, {NamedKey::ShiftTab, 15},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TranslateNamedKey(c.key).codes, (Codes{0, c.scan})) << "scan " << int{c.scan};
    }
}

TEST(TerminalKeys, EveryNamedKeyGivesCodesAndNoTwoExtendedKeysCollide) {
    std::set<std::uint8_t> scans;
    for (int index = 0; index <= static_cast<int>(NamedKey::Backspace); ++index) {
        const auto key = static_cast<NamedKey>(index);
        const TranslatedKey translated = TranslateNamedKey(key);
        ASSERT_FALSE(translated.codes.empty()) << "key " << index;
        if (translated.codes.size() == 2) {
            EXPECT_EQ(translated.codes[0], kKeyExtendedPrefix) << "key " << index;
            EXPECT_TRUE(scans.insert(translated.codes[1]).second) << "key " << index;
        }
    }
    EXPECT_EQ(TranslateNamedKey(NamedKey::Enter).codes, Codes{kKeyEnter});
    EXPECT_EQ(TranslateNamedKey(NamedKey::Backspace).codes, Codes{kKeyBackspace});
}

const KeySequence* SequenceFor(const std::vector<KeySequence>& sequences, std::string_view bytes) {
    for (const KeySequence& sequence : sequences) {
        if (sequence.bytes == bytes) {
            return &sequence;
        }
    }
    return nullptr;
}

// What the common terminals send for a key, in both modes of the cursor
// keys, with its modifiers, is the key and never Esc and letters.
TEST(TerminalKeys, EveryFormATerminalSendsForAKeyIsThatKey) {
    struct Case {
        const char* terminal;
        std::string bytes;
        std::optional<NamedKey> key;
    };
    const Case cases[] = {
        {"normal mode", "\x1b[A", NamedKey::Up},
        {"normal mode", "\x1b[B", NamedKey::Down},
        {"normal mode", "\x1b[C", NamedKey::Right},
        {"normal mode", "\x1b[D", NamedKey::Left},
        {"normal mode", "\x1b[H", NamedKey::Home},
        {"normal mode", "\x1b[F", NamedKey::End},
        {"application mode", "\x1bOA", NamedKey::Up},
        {"application mode", "\x1bOB", NamedKey::Down},
        {"application mode", "\x1bOC", NamedKey::Right},
        {"application mode", "\x1bOD", NamedKey::Left},
        {"application mode", "\x1bOH", NamedKey::Home},
        {"application mode", "\x1bOF", NamedKey::End},
        {"xterm", "\x1bOP", NamedKey::F1},
        {"xterm", "\x1bOS", NamedKey::F4},
        {"xterm", "\x1b[15~", NamedKey::F5},
        {"xterm", "\x1b[21~", NamedKey::F10},
        {"xterm", "\x1b[24~", NamedKey::F12},
        {"xterm", "\x1b[1;2P", NamedKey::ShiftF1},
        {"xterm", "\x1b[1;5P", NamedKey::CtrlF1},
        {"xterm", "\x1b[15;2~", NamedKey::ShiftF5},
        {"xterm", "\x1b[24;5~", NamedKey::CtrlF12},
        {"xterm", "\x1b[1;2B", NamedKey::Down},
        {"xterm", "\x1b[1;3P", std::nullopt},
        {"xterm", "\x1b[1;5A", std::nullopt},
        {"xterm", "\x1b[2~", NamedKey::Insert},
        {"xterm", "\x1b[3~", NamedKey::Delete},
        {"xterm", "\x1b[5~", NamedKey::PageUp},
        {"xterm", "\x1b[6~", NamedKey::PageDown},
        {"xterm", "\x1b[Z", NamedKey::ShiftTab},
        {"xterm", "\x1bOM", NamedKey::Enter},
        {"old xterm", "\x1bO2P", NamedKey::ShiftF1},
        {"old xterm", "\x1bO5Q", NamedKey::CtrlF2},
        {"vt220", "\x1b[1~", NamedKey::Home},
        {"vt220", "\x1b[4~", NamedKey::End},
        {"rxvt", "\x1b[7~", NamedKey::Home},
        {"rxvt", "\x1b[8~", NamedKey::End},
        {"rxvt", "\x1b[11~", NamedKey::F1},
        {"rxvt", "\x1b[14~", NamedKey::F4},
        {"rxvt", "\x1b[25~", NamedKey::ShiftF3},
        {"rxvt", "\x1b[34~", NamedKey::ShiftF10},
        {"rxvt", "\x1b[b", NamedKey::Down},
        {"rxvt", "\x1bOb", std::nullopt},
        {"rxvt", "\x1b[11^", NamedKey::CtrlF1},
        {"rxvt", "\x1b[5$", NamedKey::PageUp},
        {"linux", "\x1b[[A", NamedKey::F1},
        {"linux", "\x1b[[E", NamedKey::F5},
    };
    const std::vector<KeySequence> sequences = TerminalKeySequences();
    for (const Case& c : cases) {
        const KeySequence* found = SequenceFor(sequences, c.bytes);
        ASSERT_NE(found, nullptr) << c.terminal << " " << c.bytes.substr(1);
        EXPECT_EQ(found->key, c.key) << c.terminal << " " << c.bytes.substr(1);
    }
}

// A sequence that began another would wait out the Esc delay before it
// counted; one listed twice would be two keys at once.
TEST(TerminalKeys, NoTerminalSequenceIsTheStartOfAnother) {
    const std::vector<KeySequence> sequences = TerminalKeySequences();
    for (const KeySequence& first : sequences) {
        ASSERT_GE(first.bytes.size(), 3u) << first.bytes.substr(1);
        EXPECT_EQ(first.bytes[0], '\x1b') << first.bytes.substr(1);
        for (const KeySequence& second : sequences) {
            if (&first != &second) {
                EXPECT_FALSE(second.bytes.starts_with(first.bytes))
                    << first.bytes.substr(1) << " " << second.bytes.substr(1);
            }
        }
    }
}

TEST(TerminalKeys, TypedCharactersBecomeTheirCodes) {
    struct Case {
        char32_t character;
        Codes codes;
        bool interrupt;
    };
    const Case cases[] = {
        {U'\r', {kKeyEnter}, false},
        {U'\n', {kKeyEnter}, false},  // Enter with and without nonl
        {0x7F, {kKeyBackspace}, false},
        {U'\b', {kKeyBackspace}, false},
        {17, {kKeyCtrlQ}, false},
        {19, {19}, false},  // Ctrl+Q, Ctrl+S: never flow control
        {27, {kKeyEscape}, false},
        {U'\t', {kKeyTab}, false},
        {U'a', {'a'}, false},
        {U'D', {'D'}, false},
        {U'ž', {167}, false},
        {U'Ľ', {149}, false},
        {U'ô', {147}, false},
        {U'ä', {132}, false},
        {0xA0, {255}, false},
        {kCtrlC, {}, true},
        {0, {}, false},     // would read as the start of an extended key
        {U'€', {}, false},  // not in CP852
        {U'☺', {}, false},  // its CP852 code is Ctrl+A
    };
    for (const Case& c : cases) {
        const TranslatedKey translated = TranslateCharacter(c.character);
        EXPECT_EQ(translated.codes, c.codes) << "U+" << std::hex << static_cast<unsigned>(c.character);
        EXPECT_EQ(translated.interrupt, c.interrupt) << "U+" << std::hex << static_cast<unsigned>(c.character);
    }
}

// The bytes of typed characters: a byte that is not UTF-8 is dropped on its
// own, and never takes the key after it along.
TEST(TerminalKeys, TypedBytesBecomeCharactersAndABadByteNeverSwallowsTheNext) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string characters;
    };
    const Case cases[] = {
        {"ascii", "ab\r", U"ab\r"},
        {"slovak letters", "\xC5\xBE\xC4\xBD\xC3\xB4", U"žĽô"},
        {"a four-byte character", "\xF0\x9F\x98\x80x", U"\U0001F600x"},
        {"invalid byte before Enter", "\xFF\r", U"\r"},
        {"invalid byte between letters",
         "a\xFE"
         "b",
         U"ab"},
        {"a lone continuation byte", "\x80\r", U"\r"},
        {"a sequence cut short by Enter", "\xC5\r", U"\r"},
        {"a sequence cut short by a letter",
         "\xE2\x82"
         "a",
         U"a"},
        {"a sequence cut short by another", "\xC5\xC5\xBE", U"ž"},
        {"an overlong form", "\xC0\xAF\r", U"\r"},
        {"a surrogate", "\xED\xA0\x80\r", U"\r"},
        {"beyond Unicode", "\xF4\x90\x80\x80\r", U"\r"},
    };
    for (const Case& c : cases) {
        KeyByteDecoder decoder;
        std::u32string decoded;
        for (const char byte : c.bytes) {
            if (const auto character = decoder.Take(static_cast<std::uint8_t>(byte))) {
                decoded += *character;
            }
        }
        EXPECT_EQ(decoded, c.characters) << c.name;
    }
}

}  // namespace
}  // namespace kvizomat
