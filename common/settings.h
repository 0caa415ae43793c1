// The settings file kvizomat.cfg: written by setup, read by the game at the
// start of every game.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kvizomat {

inline constexpr std::string_view kSettingsFileName = "kvizomat.cfg";
inline constexpr std::string_view kSettingsScratchFileName = "kvizomat.pom";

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
    std::string password;  // the stored value as read, never the password itself
};

// The game's reader (file in the current folder); FileError when it fails.
Settings ReadSettings();

// setup's readers of one key.
std::int16_t ReadSettingNumber(SettingsKey key);
std::string ReadSettingText(SettingsKey key);

// Replaces the value of one key, leaving every other byte; kvizomat.pom
// holds the file as it was.
void RewriteSetting(SettingsKey key, std::string_view value);
// The password form: the file ends right after the new stored value, and
// kvizomat.pom equals the new file afterwards.
void RewritePasswordSetting(std::string_view storedValue);

// The sixteen default lines, as bytes, and their writing (truncating).
std::string DefaultSettingsText();

// The stored form of a password, and its check; both over CP852 bytes.
std::string EncodePassword(std::string_view password);
bool VerifyPassword(std::string_view typed, std::string_view storedValue);
std::string DecodePassword(std::string_view fillerForm);

}  // namespace kvizomat
