// The settings readers and the rewrite over arbitrary files. Besides not
// crashing, the readers must agree with one another and with the format
// (a value is what follows the key's first occurrence and the byte after
// it, up to the line end), and a rewrite must keep the old file in the
// scratch file, read back as written, repeat without change and leave no
// stray file behind.
#include <algorithm>
#include <cstddef>
#include <set>
#include <string>

#include "common/data/files.h"
#include "common/data/settings.h"
#include "fuzz/checks/checks.h"
#include "fuzz/checks/scratch_files.h"

namespace kvizomat::fuzz {
namespace {

struct SettingsInput {
    SettingsKey key = SettingsKey::TopRowBackground;
    bool passwordForm = false;
    std::string value;
    std::string file;
};

SettingsInput SplitSettingsInput(Bytes input) {
    SettingsInput split;
    const std::uint8_t selector = input.empty() ? 0 : input[0];
    split.passwordForm = (selector & 0x10) != 0;
    split.key = split.passwordForm ? SettingsKey::Password : kSettingsKeys[(selector & 0x0F) % kSettingsKeys.size()];
    const std::size_t valueLength =
        std::min<std::size_t>(input.size() > 1 ? input[1] : 0, input.size() > 2 ? input.size() - 2 : 0);
    for (std::size_t at = 2; at < 2 + valueLength; ++at) {
        // A value never holds a line end: setup's line input cannot type one.
        if (input[at] != '\r' && input[at] != '\n') {
            split.value += static_cast<char>(input[at]);
        }
    }
    if (input.size() > 2 + valueLength) {
        split.file.assign(input.begin() + static_cast<std::ptrdiff_t>(2 + valueLength), input.end());
    }
    return split;
}

std::size_t MaxValueBytes(SettingsKey key) {
    return key == SettingsKey::Password ? kMaxPasswordValueBytes : kMaxSettingTextBytes;
}

// The value of the key as the format defines it, or the default when the
// file lacks the key.
std::string ValueByFormat(std::string_view file, SettingsKey key) {
    const std::size_t keyAt = file.find(static_cast<char>(key));
    if (keyAt == std::string_view::npos) {
        return std::string(DefaultSettingValue(key));
    }
    std::string_view value = file.substr(std::min(keyAt + 2, file.size()));
    value = value.substr(0, value.find_first_of("\r\n"));
    return std::string(value.substr(0, MaxValueBytes(key)));
}

Failure CheckGameReader(std::string_view file) {
    const Settings settings = ReadSettings();
    if (settings.topRowText.size() > kMaxSettingTextBytes || settings.password.size() > kMaxPasswordValueBytes) {
        return "the game's reader kept a value beyond its limit";
    }
    if (!settings.passwordActive && !settings.password.empty()) {
        return "a password value without an active password";
    }
    // The first key of each of the game's three passes is scanned from the
    // start of the file, like setup's readers scan every key.
    struct FromStart {
        SettingsKey key;
        std::int16_t value;
    };
    const FromStart fromStart[] = {{SettingsKey::TopRowBackground, settings.topRowBackground},
                                   {SettingsKey::LifelineTextColor, settings.lifelineTextColor},
                                   {SettingsKey::InfoBarBackground, settings.infoBarBackground}};
    for (const FromStart& first : fromStart) {
        if (first.value != ParseSettingNumber(ValueByFormat(file, first.key))) {
            return "the game read key " + std::string(1, static_cast<char>(first.key)) + " other than the format says";
        }
    }
    return std::nullopt;
}

Failure CheckKeyReaders(std::string_view file) {
    for (const SettingsKey key : kSettingsKeys) {
        const std::string name(1, static_cast<char>(key));
        const std::string text = ReadSettingText(key);
        if (text != ValueByFormat(file, key)) {
            return "setup read the text of key " + name + " other than the format says";
        }
        if (key != SettingsKey::TopRowText && key != SettingsKey::Password && text.size() < kMaxSettingTextBytes &&
            ReadSettingNumber(key) != ParseSettingNumber(text)) {
            return "the number of key " + name + " differs from its text";
        }
    }
    return std::nullopt;
}

Failure CheckRewrite(const SettingsInput& input) {
    const auto rewrite = [&] {
        if (input.passwordForm) {
            RewritePasswordSetting(input.value);
        } else {
            RewriteSetting(input.key, input.value);
        }
    };
    rewrite();
    const std::string once = ReadWholeFile(kSettingsFileName);
    const std::string scratch = ReadWholeFile(kSettingsScratchFileName);
    if (scratch != (input.passwordForm ? once : input.file)) {
        return "the scratch file does not hold what it should after a rewrite";
    }
    const std::string expected = input.value.substr(0, MaxValueBytes(input.key));
    if (ReadSettingText(input.key) != expected) {
        return "a rewritten value does not read back as written";
    }
    if (input.passwordForm && !once.ends_with(input.value)) {
        return "the password form does not end the file after the value";
    }
    rewrite();
    if (ReadWholeFile(kSettingsFileName) != once) {
        return "rewriting the same value again changed the file";
    }
    const std::set<std::string> expectedEntries = {std::string(kSettingsFileName),
                                                   std::string(kSettingsScratchFileName)};
    if (CurrentFolderEntries() != expectedEntries) {
        return "a rewrite left a file other than the settings and the scratch file";
    }
    ReadSettings();
    return std::nullopt;
}

}  // namespace

Failure CheckSettingsInput(Bytes input) {
    const SettingsInput split = SplitSettingsInput(input);
    EmptyCurrentFolder();
    WriteScratchFile(kSettingsFileName, split.file);
    try {
        if (auto failure = CheckGameReader(split.file)) {
            return failure;
        }
        if (auto failure = CheckKeyReaders(split.file)) {
            return failure;
        }
        return CheckRewrite(split);
    } catch (const FileError& error) {
        return "a file error on a readable file: " + error.Message();
    }
}

}  // namespace kvizomat::fuzz
