// Files that setup never writes: binary bytes, very long lines, no final
// line end. The readers and the rewrite must neither crash nor hang, keep
// to their value limits, and still read what can be read.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "common/console/program_end.h"
#include "common/data/settings.h"
#include "tests/common/settings_fixtures.h"
#include "tests/common/settings_test_folder.h"

namespace kvizomat {
namespace {

using testing::kDefaultFile;

class SettingsHandEditTest : public testing::SettingsFolderTest {};

constexpr std::size_t kTenMegabytes = 10u * 1024u * 1024u;

// A 10 MB top-row text: the text is cut to its 255 bytes, and the next line
// is read as usual.
TEST_F(SettingsHandEditTest, TenMegabyteLineIsCutAndTheNextLineStillRead) {
    const std::string file = "$:" + std::string(kTenMegabytes, 'x') +
                             "\r\n"     // top-row text
                             "%:6\r\n"  // lifeline bar
                             "_:" +
                             std::string(4096, 'y') + "\r\n";  // a long password value
    WriteBytes(kSettingsFileName, file);
    const Settings settings = ReadSettings();
    EXPECT_EQ(settings.topRowText, std::string(255, 'x'));
    EXPECT_EQ(settings.lifelineBarBackground, 6);
    EXPECT_TRUE(settings.passwordActive);
    EXPECT_EQ(settings.password, std::string(kMaxPasswordValueBytes, 'y'));
    EXPECT_EQ(ReadSettingText(SettingsKey::TopRowText), std::string(255, 'x'));
}

// A number of ten million digits is converted as it is read.
TEST_F(SettingsHandEditTest, TenMegabyteNumberIsConvertedWithoutOverflow) {
    WriteBytes(kSettingsFileName, "):" + std::string(kTenMegabytes, '0') + "11\r\n*:2\r\n");
    EXPECT_EQ(ReadSettingNumber(SettingsKey::PassedMark), 11);
    const Settings settings = ReadSettings();
    EXPECT_EQ(settings.passedMark, 11);
    EXPECT_EQ(settings.infoColor1to4, 2);
}

// NUL and bytes above 127 in a text are kept as they are.
TEST_F(SettingsHandEditTest, BinaryBytesInATextAreKept) {
    using namespace std::string_literals;
    WriteBytes(kSettingsFileName,
               "$:a\0b\x01\xFF\r\n"s  // top-row text with NUL, 1 and 255
               "%:4\0\r\n"s);         // a NUL after the digits
    const Settings settings = ReadSettings();
    EXPECT_EQ(settings.topRowText, "a\0b\x01\xFF"s);
    EXPECT_EQ(settings.lifelineBarBackground, 0);
}

// Random bytes, key characters and line ends among them: every reader and
// the rewrite finish, and what they return keeps to its limits.
TEST_F(SettingsHandEditTest, RandomBytesAreSurvived) {
    std::mt19937 generator(20260101u);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 20; ++round) {
        std::string file(static_cast<std::size_t>(1000 + round * 3000), '\0');
        for (char& character : file) {
            character = static_cast<char>(byte(generator));
        }
        WriteBytes(kSettingsFileName, file);
        const Settings settings = ReadSettings();
        EXPECT_LE(settings.topRowText.size(), kMaxSettingTextBytes) << "round=" << round;
        EXPECT_LE(settings.password.size(), kMaxPasswordValueBytes) << "round=" << round;
        for (const SettingsKey key : kSettingsKeys) {
            EXPECT_LE(ReadSettingText(key).size(), kMaxPasswordValueBytes) << "round=" << round;
        }
        const ProgramOutcome outcome = RunProgram([] { RewriteSetting(SettingsKey::Sound, "4"); });
        EXPECT_EQ(outcome.status, 0) << "round=" << round;
        EXPECT_EQ(ReadSettingNumber(SettingsKey::Sound), 4) << "round=" << round;
        EXPECT_EQ(ReadBytes(kSettingsScratchFileName), file) << "round=" << round;
    }
}

// The last line without its line end is read whole.
TEST_F(SettingsHandEditTest, NoFinalLineEnd) {
    struct Case {
        const char* name;
        std::string_view file;
        SettingsKey key;
        std::string_view text;
    };
    const Case cases[] = {
        {"text at the end", "\":2\r\n$:Ahoj", SettingsKey::TopRowText, "Ahoj"},
        {"number at the end", "\":2\r\n>:4", SettingsKey::Sound, "4"},
        {"key and colon at the end", "\":2\r\n>:", SettingsKey::Sound, ""},
        {"key alone at the end", "\":2\r\n>", SettingsKey::Sound, ""},
    };
    for (const Case& c : cases) {
        WriteBytes(kSettingsFileName, c.file);
        EXPECT_EQ(ReadSettingText(c.key), c.text) << "case=" << c.name;
        const Settings settings = ReadSettings();
        EXPECT_EQ(settings.topRowBackground, 2) << "case=" << c.name;
        EXPECT_FALSE(settings.passwordActive) << "case=" << c.name;
    }
    WriteBytes(kSettingsFileName, "\":2\r\n>:4");
    EXPECT_EQ(ReadSettings().sound, 4);
}

// A key that ends the file without its colon: the rewrite adds the colon,
// or every reader would take the new value's first byte for it.
TEST_F(SettingsHandEditTest, RewriteOfAKeyAtTheVeryEndWritesItsColon) {
    struct Case {
        const char* name;
        std::string_view file;
        std::string_view value;
        std::string_view rewritten;
    };
    const Case cases[] = {
        {"key alone", "\":2\r\n>", "34", "\":2\r\n>:34"},
        {"key and colon", "\":2\r\n>:", "34", "\":2\r\n>:34"},
        {"key alone, empty value", "\":2\r\n>", "", "\":2\r\n>:"},
    };
    for (const Case& c : cases) {
        WriteBytes(kSettingsFileName, c.file);
        RewriteSetting(SettingsKey::Sound, c.value);
        EXPECT_EQ(ReadBytes(kSettingsFileName), c.rewritten) << "case=" << c.name;
        EXPECT_EQ(ReadSettingText(SettingsKey::Sound), c.value) << "case=" << c.name;
    }
}

}  // namespace
}  // namespace kvizomat
