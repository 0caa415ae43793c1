// What a terminal delivers, as the key codes a DOS program reads. The
// terminal backend names the keys its library decoded; everything from
// there on is here, so that every key of the table is tested without a
// terminal.
#pragma once

#include <array>
#include <cstdint>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

#include <locale.h>
// The C header: the C++ one (<cuchar>) is missing from older libc++.
#include <uchar.h>

#include "common/console/keys.h"

namespace kvizomat {

// The keys a terminal library decodes from escape sequences.
enum class NamedKey {
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    ShiftF1,
    ShiftF2,
    ShiftF3,
    ShiftF4,
    ShiftF5,
    ShiftF6,
    ShiftF7,
    ShiftF8,
    ShiftF9,
    ShiftF10,
    ShiftF11,
    ShiftF12,
    CtrlF1,
    CtrlF2,
    CtrlF3,
    CtrlF4,
    CtrlF5,
    CtrlF6,
    CtrlF7,
    CtrlF8,
    CtrlF9,
    CtrlF10,
    CtrlF11,
    CtrlF12,
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    PageUp,
    PageDown,
    Insert,
    Delete,
    ShiftTab,
    Enter,
    Backspace,
};

// A key as codes for the keyboard buffer: none, one, or 0 and a scan code.
// Ctrl+C asks for the program's end instead.
struct TranslatedKey {
    std::vector<std::uint8_t> codes;
    bool interrupt = false;
    friend bool operator==(const TranslatedKey&, const TranslatedKey&) = default;
};

// An extended key's scan code where DOS reads it as 0 and the scan code.
struct ExtendedKey {
    NamedKey key;
    std::uint8_t scanCode;
};

// Scan codes of the PC keyboard BIOS.
inline constexpr std::array<ExtendedKey, 47> kExtendedKeys = {{
    {NamedKey::F1, 59},      {NamedKey::F2, 60},       {NamedKey::F3, 61},        {NamedKey::F4, 62},
    {NamedKey::F5, 63},      {NamedKey::F6, 64},       {NamedKey::F7, 65},        {NamedKey::F8, 66},
    {NamedKey::F9, 67},      {NamedKey::F10, 68},      {NamedKey::F11, 133},      {NamedKey::F12, 134},
    {NamedKey::ShiftF1, 84}, {NamedKey::ShiftF2, 85},  {NamedKey::ShiftF3, 86},   {NamedKey::ShiftF4, 87},
    {NamedKey::ShiftF5, 88}, {NamedKey::ShiftF6, 89},  {NamedKey::ShiftF7, 90},   {NamedKey::ShiftF8, 91},
    {NamedKey::ShiftF9, 92}, {NamedKey::ShiftF10, 93}, {NamedKey::ShiftF11, 135}, {NamedKey::ShiftF12, 136},
    {NamedKey::CtrlF1, 94},  {NamedKey::CtrlF2, 95},   {NamedKey::CtrlF3, 96},    {NamedKey::CtrlF4, 97},
    {NamedKey::CtrlF5, 98},  {NamedKey::CtrlF6, 99},   {NamedKey::CtrlF7, 100},   {NamedKey::CtrlF8, 101},
    {NamedKey::CtrlF9, 102}, {NamedKey::CtrlF10, 103}, {NamedKey::CtrlF11, 137},  {NamedKey::CtrlF12, 138},
    {NamedKey::Up, 72},      {NamedKey::Down, 80},     {NamedKey::Left, 75},      {NamedKey::Right, 77},
    {NamedKey::Home, 71},    {NamedKey::End, 79},      {NamedKey::PageUp, 73},    {NamedKey::PageDown, 81},
    {NamedKey::Insert, 82},  {NamedKey::Delete, 83},   {NamedKey::ShiftTab, 15},
}};

inline constexpr char32_t kCtrlC = 3;

TranslatedKey TranslateNamedKey(NamedKey key);

// A sequence a terminal sends for a cursor or function key, and the key; a
// key without a DOS code (F1 with Alt, say) is none, and its sequence is
// taken whole and dropped, so that it never reads as Esc and letters.
struct KeySequence {
    std::string bytes;
    std::optional<NamedKey> key;
};

// What the common terminals send, in both of the cursor keys' modes
// (ESC O A in the keypad's application mode, ESC [ A in its normal mode,
// which a terminal or relay that ignores the switch keeps sending), with
// the modifiers xterm's form adds (ESC [ 1 ; 5 A), the VT220 forms
// (ESC [ 2 ~), rxvt's and the Linux console's. A terminal's own terminfo
// entry may bind some of them otherwise; the backend lets it.
std::vector<KeySequence> TerminalKeySequences();

// A typed character: Enter in its forms is 13, Backspace in its forms 8,
// Unicode characters their CP852 byte; characters CP852 lacks, NUL (it
// would read as the start of an extended key) and symbols whose CP852 code
// is a control code are dropped.
TranslatedKey TranslateCharacter(char32_t character);

// The bytes a UTF-8 terminal sends for typed characters, as characters. The
// C library decodes; this only decides what happens to a byte that is not
// UTF-8: it is dropped alone, and a sequence it cut short is dropped, while
// the byte that cut it starts afresh. So an invalid byte never takes the key
// after it along (an Enter typed after it is still an Enter).
class KeyByteDecoder {
public:
    KeyByteDecoder();
    ~KeyByteDecoder();
    KeyByteDecoder(const KeyByteDecoder&) = delete;
    KeyByteDecoder& operator=(const KeyByteDecoder&) = delete;

    // The character this byte completes, if any.
    std::optional<char32_t> Take(std::uint8_t byte);

private:
    std::optional<char32_t> Decode(std::uint8_t byte);

    locale_t utf8_;
    std::mbstate_t state_{};
    bool inSequence_ = false;
};

}  // namespace kvizomat
