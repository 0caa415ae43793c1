// The settings file kvizomat.cfg: written by setup, read by the game at the
// start of every game. Every reader and writer works on the file in the
// current folder and throws FileError when a file fails (2: no file).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace kvizomat {

inline constexpr std::string_view kSettingsFileName = "kvizomat.cfg";
inline constexpr std::string_view kSettingsScratchFileName = "kvizomat.pom";
inline constexpr std::string_view kSettingsLineEnd = "\r\n";

// The fifteen key characters, in the file's line order.
enum class SettingsKey : char {
    TopRowBackground = '"',
    TopRowTextColor = '#',
    TopRowText = '$',
    LifelineBarBackground = '%',
    LifelineTextColor = '&',
    InfoBarBackground = '(',
    PassedMark = ')',
    InfoColor1to4 = '*',
    InfoColor6to9 = '+',
    InfoColor11to14 = '/',
    GuaranteedColor = ';',
    Diacritics = '<',
    QuestionSource = '=',
    Sound = '>',
    Password = '_',
};

inline constexpr std::array<SettingsKey, 15> kSettingsKeys = {
    SettingsKey::TopRowBackground, SettingsKey::TopRowTextColor, SettingsKey::TopRowText,
    SettingsKey::LifelineBarBackground, SettingsKey::LifelineTextColor, SettingsKey::InfoBarBackground,
    SettingsKey::PassedMark, SettingsKey::InfoColor1to4, SettingsKey::InfoColor6to9,
    SettingsKey::InfoColor11to14, SettingsKey::GuaranteedColor, SettingsKey::Diacritics,
    SettingsKey::QuestionSource, SettingsKey::Sound, SettingsKey::Password,
};

// A value written before the password line must not contain one of these,
// or the next reader's key scan would stop inside it.
constexpr bool IsSettingsKeyCharacter(char character) {
    for (const SettingsKey key : kSettingsKeys) {
        if (static_cast<char>(key) == character) {
            return true;
        }
    }
    return false;
}

// What the readers keep of a value: a text is at most 255 bytes, and the
// password value at most the filler form of a 255-character password. The
// rest of a longer line is read past, never stored.
inline constexpr std::size_t kMaxSettingTextBytes = 255;
inline constexpr std::size_t kMaxPasswordValueBytes = 4 * 255;

struct Settings {
    std::int16_t topRowBackground = 1;
    std::int16_t topRowTextColor = 15;
    std::string topRowText = "Kvizomat 2001  Version 1.9";
    std::int16_t lifelineBarBackground = 4;
    std::int16_t lifelineTextColor = 15;
    std::int16_t infoBarBackground = 1;
    std::int16_t passedMark = 4;
    std::int16_t infoColor1to4 = 7;
    std::int16_t infoColor6to9 = 12;
    std::int16_t infoColor11to14 = 10;
    std::int16_t guaranteedColor = 14;
    std::int16_t diacritics = 4;
    std::int16_t questionSource = 4;
    std::int16_t sound = 3;
    bool passwordActive = false;
    // The stored value as read, never the password itself; empty when no
    // password is active (the value is then not read at all).
    std::string password;
};

// The game's reader, in the game's own order of passes and reopenings. A
// key missing from the file leaves its default; values are passed on as
// read, out-of-range ones included.
Settings ReadSettings();

// setup's readers of one key, each scanning from the start of the file; a
// missing key gives its default.
std::int16_t ReadSettingNumber(SettingsKey key);
std::string ReadSettingText(SettingsKey key);

// A number value: leading blanks, an optional sign and decimal digits; any
// other value, an empty one included, is 0. Stored like a 16-bit integer:
// a value beyond its range wraps modulo 65536.
std::int16_t ParseSettingNumber(std::string_view value);

// Replaces the value of one key, leaving every other byte; kvizomat.pom
// holds the file as it was. A key missing from the file gets its line
// before the password line. The value must not hold CR or LF.
void RewriteSetting(SettingsKey key, std::string_view value);
// The password form: the file ends right after the new stored value, and
// kvizomat.pom equals the new file afterwards.
void RewritePasswordSetting(std::string_view storedValue);

// The sixteen default lines without their line ends, in file order, for a
// writer that shows its progress line by line; and the whole default file.
std::span<const std::string_view> DefaultSettingsLines();
std::string DefaultSettingsText();
// The value of a key's default line ("4", "Kvizomat 2001  Version 1.9", "0").
std::string_view DefaultSettingValue(SettingsKey key);

// Writes the default file only where there is none (an exclusive create),
// so that a player's settings are never overwritten; by default the one in
// the current folder.
enum class DefaultSettingsOutcome { Created, AlreadyThere };
DefaultSettingsOutcome CreateDefaultSettingsFile(const std::filesystem::path& path = kSettingsFileName);

// The stored form of a password, and its check; both over CP852 bytes.
std::string EncodePassword(std::string_view password);
bool VerifyPassword(std::string_view typed, std::string_view storedValue);
std::string DecodePassword(std::string_view fillerForm);
// Overwrites a typed password (or a decoded one) before it is dropped, so
// that it does not linger in freed memory.
void WipeSecret(std::string& secret);

}  // namespace kvizomat
