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

// The fifteen key characters; kSettingsTable gives their line order.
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

// What the readers keep of a value: a text is at most 255 bytes, and the
// password value at most the filler form of a 255-character password. The
// rest of a longer line is read past, never stored.
inline constexpr std::size_t kMaxSettingTextBytes = 255;
inline constexpr std::size_t kMaxPasswordValueBytes = 4 * 255;

// The defaults of kSettingsTable, below.
constexpr std::int16_t DefaultSettingNumber(SettingsKey key);
constexpr std::string_view DefaultSettingValue(SettingsKey key);

// Every field starts at the default of its key.
struct Settings {
    std::int16_t topRowBackground = DefaultSettingNumber(SettingsKey::TopRowBackground);
    std::int16_t topRowTextColor = DefaultSettingNumber(SettingsKey::TopRowTextColor);
    std::string topRowText = std::string(DefaultSettingValue(SettingsKey::TopRowText));
    std::int16_t lifelineBarBackground = DefaultSettingNumber(SettingsKey::LifelineBarBackground);
    std::int16_t lifelineTextColor = DefaultSettingNumber(SettingsKey::LifelineTextColor);
    std::int16_t infoBarBackground = DefaultSettingNumber(SettingsKey::InfoBarBackground);
    std::int16_t passedMark = DefaultSettingNumber(SettingsKey::PassedMark);
    std::int16_t infoColor1to4 = DefaultSettingNumber(SettingsKey::InfoColor1to4);
    std::int16_t infoColor6to9 = DefaultSettingNumber(SettingsKey::InfoColor6to9);
    std::int16_t infoColor11to14 = DefaultSettingNumber(SettingsKey::InfoColor11to14);
    std::int16_t guaranteedColor = DefaultSettingNumber(SettingsKey::GuaranteedColor);
    std::int16_t diacritics = DefaultSettingNumber(SettingsKey::Diacritics);
    std::int16_t questionSource = DefaultSettingNumber(SettingsKey::QuestionSource);
    std::int16_t sound = DefaultSettingNumber(SettingsKey::Sound);
    // A value beginning with "0" is no password, as the readers take it.
    bool passwordActive = !DefaultSettingValue(SettingsKey::Password).starts_with('0');
    // The stored value as read, never the password itself; empty when no
    // password is active (the value is then not read at all).
    std::string password;
};

// What the values of the choice keys stand for. Diacritics and sound are
// on or off; the questions come from the question files, the built-in bank
// or either, drawn anew for every question.
inline constexpr std::int16_t kSettingOn = 3;
inline constexpr std::int16_t kSettingOff = 4;
inline constexpr std::int16_t kQuestionsFromFiles = 3;
inline constexpr std::int16_t kQuestionsFromBank = 4;
inline constexpr std::int16_t kQuestionsFromEither = 5;

inline constexpr std::array<std::int16_t, 2> kOnOffChoices = {kSettingOn, kSettingOff};
inline constexpr std::array<std::int16_t, 3> kQuestionSourceChoices = {kQuestionsFromFiles, kQuestionsFromBank,
                                                                       kQuestionsFromEither};

enum class SettingKind {
    Number,    // a colour, a mark's code or a named choice
    Text,      // the top-row text
    Password,  // "0" for none, otherwise the stored form
};

struct SettingEntry {
    SettingsKey key;
    SettingKind kind;
    std::string_view defaultValue;  // as the default file writes it
    std::int16_t Settings::*number = nullptr;
    std::string Settings::*text = nullptr;
    // The values a choice key can take, in the order setup lists them;
    // empty for the keys whose values are not named.
    std::span<const std::int16_t> choices = {};
};

// The master copy of every setting, in the file's line order: the defaults,
// the default file, the key list and the readers' fields all come from here.
// The columns line up under the header row, which clang-format would undo.
// clang-format off
inline constexpr std::array<SettingEntry, 15> kSettingsTable = {{
    //  key                                 kind                   default                        field
    {SettingsKey::TopRowBackground,      SettingKind::Number,   "1",                           &Settings::topRowBackground},
    {SettingsKey::TopRowTextColor,       SettingKind::Number,   "15",                          &Settings::topRowTextColor},
    {SettingsKey::TopRowText,            SettingKind::Text,     "Kvizomat 2001  Version 1.9",  nullptr, &Settings::topRowText},
    {SettingsKey::LifelineBarBackground, SettingKind::Number,   "4",                           &Settings::lifelineBarBackground},
    {SettingsKey::LifelineTextColor,     SettingKind::Number,   "15",                          &Settings::lifelineTextColor},
    {SettingsKey::InfoBarBackground,     SettingKind::Number,   "1",                           &Settings::infoBarBackground},
    {SettingsKey::PassedMark,            SettingKind::Number,   "4",                           &Settings::passedMark},
    {SettingsKey::InfoColor1to4,         SettingKind::Number,   "7",                           &Settings::infoColor1to4},
    {SettingsKey::InfoColor6to9,         SettingKind::Number,   "12",                          &Settings::infoColor6to9},
    {SettingsKey::InfoColor11to14,       SettingKind::Number,   "10",                          &Settings::infoColor11to14},
    {SettingsKey::GuaranteedColor,       SettingKind::Number,   "14",                          &Settings::guaranteedColor},
    {SettingsKey::Diacritics,            SettingKind::Number,   "4",                           &Settings::diacritics,     nullptr, kOnOffChoices},
    {SettingsKey::QuestionSource,        SettingKind::Number,   "4",                           &Settings::questionSource, nullptr, kQuestionSourceChoices},
    {SettingsKey::Sound,                 SettingKind::Number,   "3",                           &Settings::sound,          nullptr, kOnOffChoices},
    {SettingsKey::Password,              SettingKind::Password, "0",                           nullptr, &Settings::password},
}};
// clang-format on

// The fifteen key characters, in the file's line order.
inline constexpr std::array<SettingsKey, kSettingsTable.size()> kSettingsKeys = [] {
    std::array<SettingsKey, kSettingsTable.size()> keys{};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        keys[i] = kSettingsTable[i].key;
    }
    return keys;
}();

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

// The table's entry of a key.
constexpr const SettingEntry& SettingOf(SettingsKey key) {
    for (const SettingEntry& entry : kSettingsTable) {
        if (entry.key == key) {
            return entry;
        }
    }
    // The table holds each of the fifteen keys once (checked below), so
    // this is never reached.
    return kSettingsTable.back();
}

// The value of a key's default line ("4", "Kvizomat 2001  Version 1.9", "0").
constexpr std::string_view DefaultSettingValue(SettingsKey key) { return SettingOf(key).defaultValue; }

// A number default is written as plain decimal digits.
constexpr std::int16_t DefaultSettingNumber(SettingsKey key) {
    int value = 0;
    for (const char digit : DefaultSettingValue(key)) {
        value = value * 10 + (digit - '0');
    }
    return static_cast<std::int16_t>(value);
}

static_assert(
    [] {
        for (const SettingEntry& entry : kSettingsTable) {
            const bool isNumber = entry.kind == SettingKind::Number;
            if (isNumber != (entry.number != nullptr) || isNumber == (entry.text != nullptr)) {
                return false;
            }
            if (!isNumber) {
                continue;
            }
            if (entry.defaultValue.empty() || entry.defaultValue.size() > 4) {
                return false;
            }
            for (const char digit : entry.defaultValue) {
                if (digit < '0' || digit > '9') {
                    return false;
                }
            }
        }
        return true;
    }(),
    "every number setting has its field and a default of plain digits, every other one its text field");

static_assert(
    [] {
        for (std::size_t i = 0; i < kSettingsTable.size(); ++i) {
            for (std::size_t j = i + 1; j < kSettingsTable.size(); ++j) {
                if (kSettingsTable[i].key == kSettingsTable[j].key) {
                    return false;
                }
            }
        }
        return kSettingsTable.back().key == SettingsKey::Password;
    }(),
    "every key once, the password line last");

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

// Replaces the whole file (the reset), under the same lock and link rules
// as the rewrites; the file need not exist.
void ReplaceSettingsFile(std::string_view contents);

// The sixteen default lines without their line ends, in file order, for a
// writer that shows its progress line by line; and the whole default file.
std::span<const std::string_view> DefaultSettingsLines();
std::string DefaultSettingsText();

// Writes the default file only where there is none (an exclusive create),
// so that a player's settings are never overwritten; by default the one in
// the current folder.
enum class DefaultSettingsOutcome { Created, AlreadyThere };
DefaultSettingsOutcome CreateDefaultSettingsFile(const std::filesystem::path& path = kSettingsFileName);

}  // namespace kvizomat
