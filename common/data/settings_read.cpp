// Reading kvizomat.cfg. A key scan reads on from the current position until
// it has read the key's character, wherever it stands in a line, and drops
// the byte after it (the colon) unchecked; a value runs to the line end. The
// game reads in three passes with reopenings in between, which the fixed
// line order serves; hand-edited files get a second scan from the start, so
// that a key out of place is still found and only a missing one defaults.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "common/data/settings.h"
#include "common/data/settings_load.h"

namespace kvizomat {
namespace {

using settings_detail::LoadSettingsFile;
using settings_detail::Oversize;

// Converts a number value byte by byte, so that a value of any length is
// read without overflow.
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
        case Stage::Invalid: return;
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

// The file is read once and the passes run over its bytes; going back to
// the start stands for the reopenings, which see the same bytes.
class SettingsScanner {
public:
    SettingsScanner() : bytes_(LoadSettingsFile(kSettingsFileName, Oversize::KeepFirstPart)) {}

    void Reopen() { at_ = 0; }

    // Scans on for the key; when the file ends first, scans once more from
    // the start, so that a hand-edited file with its lines out of order (or
    // one missing) still gives every key it holds. True when found.
    bool FindKey(SettingsKey key) {
        if (ScanOn(key)) {
            return true;
        }
        Reopen();
        if (ScanOn(key)) {
            return true;
        }
        at_ = bytes_.size();
        return false;
    }

    // The value up to the line end; bytes beyond maxBytes are passed over.
    std::string ReadText(std::size_t maxBytes) {
        const std::string_view value = TakeValue();
        return std::string(value.substr(0, maxBytes));
    }

    std::int16_t ReadNumber() { return ParseSettingNumber(TakeValue()); }

    std::optional<std::uint8_t> PeekByte() const {
        if (at_ >= bytes_.size()) {
            return std::nullopt;
        }
        return static_cast<std::uint8_t>(bytes_[at_]);
    }

private:
    bool ScanOn(SettingsKey key) {
        const std::size_t found = bytes_.find(static_cast<char>(key), at_);
        if (found == std::string::npos) {
            return false;
        }
        // The key, and the byte after it (the colon, never checked).
        at_ = std::min(found + 2, bytes_.size());
        return true;
    }

    // The value runs to the line end, which is left for the next scan.
    std::string_view TakeValue() {
        const std::string_view rest = std::string_view(bytes_).substr(at_);
        const std::string_view value = rest.substr(0, rest.find_first_of("\r\n"));
        at_ += value.size();
        return value;
    }

    std::string bytes_;
    std::size_t at_ = 0;
};

// Reads the numeric keys in the order given, each scan going on from where
// the previous value ended.
void ReadNumbersInto(SettingsScanner& scanner, Settings& settings, std::initializer_list<SettingsKey> keys) {
    for (const SettingsKey key : keys) {
        const auto field = SettingOf(key).number;
        if (field != nullptr && scanner.FindKey(key)) {
            settings.*field = scanner.ReadNumber();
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
                    {K::InfoBarBackground, K::InfoColor1to4, K::InfoColor6to9, K::InfoColor11to14, K::GuaranteedColor,
                     K::Diacritics, K::QuestionSource, K::Sound});
    ReadPasswordInto(scanner, settings);
    return settings;
}

std::int16_t ReadSettingNumber(SettingsKey key) {
    SettingsScanner scanner;
    const bool found = scanner.FindKey(key);
    const std::int16_t value = found ? scanner.ReadNumber() : ParseSettingNumber(DefaultSettingValue(key));
    return value;
}

std::string ReadSettingText(SettingsKey key) {
    SettingsScanner scanner;
    const std::size_t maxBytes =
        SettingOf(key).kind == SettingKind::Password ? kMaxPasswordValueBytes : kMaxSettingTextBytes;
    std::string value = scanner.FindKey(key) ? scanner.ReadText(maxBytes) : std::string(DefaultSettingValue(key));
    return value;
}

}  // namespace kvizomat
