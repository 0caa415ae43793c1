// Reading kvizomat.cfg. A key scan reads on from the current position until
// it has read the key's character, wherever it stands in a line, and drops
// the byte after it (the colon) unchecked; a value runs to the line end. The
// game reads in three passes with reopenings in between, which the fixed
// line order serves; hand-edited files get a second scan from the start.
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "common/files.h"
#include "common/settings.h"

namespace kvizomat {
namespace {

constexpr bool IsLineEnd(std::uint8_t byte) { return byte == '\r' || byte == '\n'; }

// Converts a number value byte by byte, so that a value of any length is
// read in constant memory and never overflows.
class NumberParser {
public:
    void Feed(char character) {
        switch (stage_) {
        case Stage::Blanks:
            if (character == ' ') {
                return;
            }
            if (character == '+' || character == '-') {
                negative_ = character == '-';
                stage_ = Stage::AfterSign;
                return;
            }
            [[fallthrough]];
        case Stage::AfterSign:
        case Stage::Digits:
            if (character < '0' || character > '9') {
                stage_ = Stage::Invalid;
                return;
            }
            modulus_ = (modulus_ * 10u + static_cast<std::uint32_t>(character - '0')) & 0xFFFFu;
            stage_ = Stage::Digits;
            return;
        case Stage::Invalid:
            return;
        }
    }

    std::int16_t Result() const {
        if (stage_ != Stage::Digits) {
            return 0;
        }
        const std::uint32_t wrapped = negative_ ? (0x10000u - modulus_) & 0xFFFFu : modulus_;
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(wrapped));
    }

private:
    enum class Stage { Blanks, AfterSign, Digits, Invalid };
    Stage stage_ = Stage::Blanks;
    bool negative_ = false;
    std::uint32_t modulus_ = 0;  // the digits so far, modulo 65536
};

class SettingsScanner {
public:
    SettingsScanner() : file_(DataFile::Open(kSettingsFileName, FileMode::Read)) {}

    // Back to the start of the file, by closing and opening it again.
    void Reopen() {
        file_.Close();
        file_ = DataFile::Open(kSettingsFileName, FileMode::Read);
    }

    // Scans on for the key; when the file ends first, scans once more from
    // the start, so that a hand-edited file with its lines out of order (or
    // one missing) still gives every key it holds. True when found.
    bool FindKey(SettingsKey key) {
        if (ScanOn(key)) {
            return true;
        }
        Reopen();
        return ScanOn(key);
    }

    // The value up to the line end; bytes beyond maxBytes are read past.
    std::string ReadText(std::size_t maxBytes) {
        std::string value;
        while (const auto byte = NextValueByte()) {
            if (value.size() < maxBytes) {
                value += static_cast<char>(*byte);
            }
        }
        return value;
    }

    std::int16_t ReadNumber() {
        NumberParser parser;
        while (const auto byte = NextValueByte()) {
            parser.Feed(static_cast<char>(*byte));
        }
        return parser.Result();
    }

    std::optional<std::uint8_t> PeekByte() { return file_.PeekByte(); }
    void Close() { file_.Close(); }

private:
    bool ScanOn(SettingsKey key) {
        while (const auto byte = file_.ReadByte()) {
            if (*byte == static_cast<std::uint8_t>(key)) {
                file_.ReadByte();  // the colon, never checked
                return true;
            }
        }
        return false;
    }

    // The value's next byte, which is left unread at the line end.
    std::optional<std::uint8_t> NextValueByte() {
        const auto byte = file_.PeekByte();
        if (!byte || IsLineEnd(*byte)) {
            return std::nullopt;
        }
        return file_.ReadByte();
    }

    DataFile file_;
};

// The number field of each numeric key, for the passes below.
struct NumberField {
    SettingsKey key;
    std::int16_t Settings::*field;
};
constexpr NumberField kNumberFields[] = {
    {SettingsKey::TopRowBackground, &Settings::topRowBackground},
    {SettingsKey::TopRowTextColor, &Settings::topRowTextColor},
    {SettingsKey::LifelineBarBackground, &Settings::lifelineBarBackground},
    {SettingsKey::LifelineTextColor, &Settings::lifelineTextColor},
    {SettingsKey::InfoBarBackground, &Settings::infoBarBackground},
    {SettingsKey::PassedMark, &Settings::passedMark},
    {SettingsKey::InfoColor1to4, &Settings::infoColor1to4},
    {SettingsKey::InfoColor6to9, &Settings::infoColor6to9},
    {SettingsKey::InfoColor11to14, &Settings::infoColor11to14},
    {SettingsKey::GuaranteedColor, &Settings::guaranteedColor},
    {SettingsKey::Diacritics, &Settings::diacritics},
    {SettingsKey::QuestionSource, &Settings::questionSource},
    {SettingsKey::Sound, &Settings::sound},
};

// Reads the numeric keys in the order given, each scan going on from where
// the previous value ended.
void ReadNumbersInto(SettingsScanner& scanner, Settings& settings, std::initializer_list<SettingsKey> keys) {
    for (const SettingsKey key : keys) {
        for (const NumberField& number : kNumberFields) {
            if (number.key == key && scanner.FindKey(key)) {
                settings.*number.field = scanner.ReadNumber();
            }
        }
    }
}

// Only the first byte of the value decides whether a password is set; the
// value itself is then taken by a scan from the start of the file.
void ReadPasswordInto(SettingsScanner& scanner, Settings& settings) {
    if (!scanner.FindKey(SettingsKey::Password)) {
        return;
    }
    if (scanner.PeekByte() == std::optional<std::uint8_t>('0')) {
        return;
    }
    settings.passwordActive = true;
    scanner.Reopen();
    if (scanner.FindKey(SettingsKey::Password)) {
        settings.password = scanner.ReadText(kMaxPasswordValueBytes);
    }
}

}  // namespace

std::int16_t ParseSettingNumber(std::string_view value) {
    NumberParser parser;
    for (const char character : value) {
        parser.Feed(character);
    }
    return parser.Result();
}

Settings ReadSettings() {
    using K = SettingsKey;
    Settings settings;
    SettingsScanner scanner;
    // One forward pass; the scan for ')' passes over the '&' and '(' lines.
    ReadNumbersInto(scanner, settings, {K::TopRowBackground, K::TopRowTextColor});
    if (scanner.FindKey(K::TopRowText)) {
        settings.topRowText = scanner.ReadText(kMaxSettingTextBytes);
    }
    ReadNumbersInto(scanner, settings, {K::LifelineBarBackground, K::PassedMark});
    scanner.Reopen();
    ReadNumbersInto(scanner, settings, {K::LifelineTextColor});
    scanner.Reopen();
    ReadNumbersInto(scanner, settings,
                    {K::InfoBarBackground, K::InfoColor1to4, K::InfoColor6to9, K::InfoColor11to14,
                     K::GuaranteedColor, K::Diacritics, K::QuestionSource, K::Sound});
    ReadPasswordInto(scanner, settings);
    scanner.Close();
    return settings;
}

std::int16_t ReadSettingNumber(SettingsKey key) {
    SettingsScanner scanner;
    const bool found = scanner.FindKey(key);
    const std::int16_t value = found ? scanner.ReadNumber() : ParseSettingNumber(DefaultSettingValue(key));
    scanner.Close();
    return value;
}

std::string ReadSettingText(SettingsKey key) {
    SettingsScanner scanner;
    const std::size_t maxBytes = key == SettingsKey::Password ? kMaxPasswordValueBytes : kMaxSettingTextBytes;
    std::string value = scanner.FindKey(key) ? scanner.ReadText(maxBytes) : std::string(DefaultSettingValue(key));
    scanner.Close();
    return value;
}

}  // namespace kvizomat
