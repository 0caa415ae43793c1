// Key codes as a DOS program reads them: ordinary keys as their CP852 code,
// extended keys as 0 followed by the scan code.
#pragma once

#include <cstdint>

namespace kvizomat {

inline constexpr std::uint8_t kKeyExtendedPrefix = 0;
inline constexpr std::uint8_t kKeyBackspace = 8;
inline constexpr std::uint8_t kKeyTab = 9;
inline constexpr std::uint8_t kKeyEnter = 13;
inline constexpr std::uint8_t kKeyCtrlQ = 17;
inline constexpr std::uint8_t kKeyEscape = 27;

// Scan codes of the extended keys.
enum class Scan : std::uint8_t {
    F1 = 59,
    F2 = 60,
    F3 = 61,
    F4 = 62,
    F5 = 63,
    F6 = 64,
    F7 = 65,
    F8 = 66,
    F9 = 67,
    F10 = 68,
    F11 = 133,
    F12 = 134,
    Home = 71,
    Up = 72,
    PageUp = 73,
    Left = 75,
    Right = 77,
    End = 79,
    Down = 80,
    PageDown = 81,
    Insert = 82,
    Delete = 83,
};

// Only the ASCII letters: a CP852 letter's capital lies elsewhere, and the
// answers, orders and prompts that compare keys take only A to Z.
constexpr std::uint8_t AsciiUpper(std::uint8_t code) {
    return code >= 'a' && code <= 'z' ? static_cast<std::uint8_t>(code - 'a' + 'A') : code;
}

// One whole key press: an ordinary code, or an extended key's scan code.
struct KeyStroke {
    std::uint8_t code = 0;
    bool extended = false;

    bool Is(Scan scan) const { return extended && code == static_cast<std::uint8_t>(scan); }
    bool Is(std::uint8_t ordinary) const { return !extended && code == ordinary; }
    friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

}  // namespace kvizomat
