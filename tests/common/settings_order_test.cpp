// The game's reading order: the forward passes, the reopenings, the
// look-ahead at the password value, and the unchecked colon. Each case is
// the default file with one or two lines changed so that a reader that took
// its keys in another order, or looked each one up from the start, would
// give another result.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/data/settings.h"
#include "tests/common/settings_fixtures.h"
#include "tests/common/settings_test_folder.h"

namespace kvizomat {
namespace {

using testing::kDefaultFile;

// The default file with some of its lines replaced, each given whole.
std::string DefaultFileWith(std::initializer_list<std::pair<std::string_view, std::string_view>> replacements) {
    std::string file(kDefaultFile);
    for (const auto& [line, replacement] : replacements) {
        const std::size_t at = file.find(line);
        EXPECT_NE(at, std::string::npos) << line;
        file.replace(at, line.size(), replacement);
    }
    return file;
}

class SettingsOrderTest : public testing::SettingsFolderTest {};

TEST_F(SettingsOrderTest, ReadingOrderQuirks) {
    struct Case {
        const char* name;
        std::string file;
        std::function<void(const Settings&)> check;
    };
    const Case cases[] = {
        // The scan for ')' starts after the '%' value and passes over the
        // '&' line, so a ')' there is taken for the mark's key; '&' itself
        // is read after a reopening and its whole value is no number.
        {"')' scan passes over '&'", DefaultFileWith({{"&:15\r\n", "&:1)57\r\n"}}),
         [](const Settings& s) {
             EXPECT_EQ(s.passedMark, 7);         // '5' dropped as the colon, then "7"
             EXPECT_EQ(s.lifelineTextColor, 0);  // "1)57"
             EXPECT_EQ(s.infoBarBackground, 1);  // the '(' pass starts from the top
         }},
        {"')' scan passes over '('", DefaultFileWith({{"(:1\r\n", "(:2):9\r\n"}}),
         [](const Settings& s) {
             EXPECT_EQ(s.passedMark, 9);
             EXPECT_EQ(s.infoBarBackground, 0);  // "2):9"
             EXPECT_EQ(s.infoColor1to4, 7);      // the '*' scan goes on past the ')' line
         }},
        // '&' is looked up from the start of the file, so a '&' in the
        // top-row text (which only a hand edit can put there) is found first.
        {"'&' read from the start", DefaultFileWith({{"$:Kvizomat 2001  Version 1.9\r\n", "$:A&:12\r\n"}}),
         [](const Settings& s) {
             EXPECT_EQ(s.topRowText, "A&:12");  // taken unchanged
             EXPECT_EQ(s.lifelineTextColor, 12);
             EXPECT_EQ(s.lifelineBarBackground, 4);  // pass one goes on after the '$' value
         }},
        // The third pass starts from the top too.
        {"'(' read from the start", DefaultFileWith({{"$:Kvizomat 2001  Version 1.9\r\n", "$:x(:6\r\n"}}),
         [](const Settings& s) {
             EXPECT_EQ(s.infoBarBackground, 6);
             EXPECT_EQ(s.infoColor1to4, 7);
             EXPECT_EQ(s.passedMark, 4);
         }},
        // The look-ahead at the '_' value goes on from the '>' value, but the
        // value itself is then taken by a scan from the start.
        {"password value taken from the first '_'",
         DefaultFileWith({{"$:Kvizomat 2001  Version 1.9\r\n", "$:ab_:tajne\r\n"}, {"_:0\r\n", "_:XYZW\r\n"}}),
         [](const Settings& s) {
             EXPECT_TRUE(s.passwordActive);
             EXPECT_EQ(s.password, "tajne");
         }},
        {"look-ahead decides on the '_' after '>'",
         DefaultFileWith({{"$:Kvizomat 2001  Version 1.9\r\n", "$:ab_:tajne\r\n"}}),
         [](const Settings& s) {
             EXPECT_FALSE(s.passwordActive);
             EXPECT_EQ(s.password, "");
         }},
        {"empty password value is a password", DefaultFileWith({{"_:0\r\n", "_:\r\n"}}),
         [](const Settings& s) {
             EXPECT_TRUE(s.passwordActive);
             EXPECT_EQ(s.password, "");
         }},
        {"password value at the end of the file", DefaultFileWith({{"_:0\r\n", "_:"}}),
         [](const Settings& s) { EXPECT_TRUE(s.passwordActive); }},
        {"only the first byte of the value is looked at", DefaultFileWith({{"_:0\r\n", "_:01\r\n"}}),
         [](const Settings& s) { EXPECT_FALSE(s.passwordActive); }},
        // A filler-form value whose first filler is "0" reads as no password;
        // stored files rely on that rule, so it is kept.
        {"filler form beginning with 0", DefaultFileWith({{"_:0\r\n", "_:0bcXdefYghiZ\r\n"}}),
         [](const Settings& s) { EXPECT_FALSE(s.passwordActive); }},
        // Filler characters may be key characters: the reopenings keep the
        // '&' and '(' scans away from the password value at the end.
        {"password value with key characters", DefaultFileWith({{"_:0\r\n", "_:\"#$X%&()Y\r\n"}}),
         [](const Settings& s) {
             EXPECT_TRUE(s.passwordActive);
             EXPECT_EQ(s.password, "\"#$X%&()Y");
             EXPECT_EQ(s.lifelineTextColor, 15);
             EXPECT_EQ(s.infoBarBackground, 1);
             EXPECT_EQ(s.passedMark, 4);
             EXPECT_EQ(s.sound, 3);
         }},
        // The byte after a key is dropped whatever it is.
        {"colon not checked", DefaultFileWith({{"#:15\r\n", "#15\r\n"}, {"*:7\r\n", "*=9\r\n"}}),
         [](const Settings& s) {
             EXPECT_EQ(s.topRowTextColor, 5);
             EXPECT_EQ(s.infoColor1to4, 9);
         }},
        // An empty value stops at the CR and leaves the next line to its key.
        {"empty top-row text", DefaultFileWith({{"$:Kvizomat 2001  Version 1.9\r\n", "$:\r\n"}}),
         [](const Settings& s) {
             EXPECT_EQ(s.topRowText, "");
             EXPECT_EQ(s.lifelineBarBackground, 4);
         }},
        {"empty number", DefaultFileWith({{"%:4\r\n", "%:\r\n"}}),
         [](const Settings& s) {
             EXPECT_EQ(s.lifelineBarBackground, 0);
             EXPECT_EQ(s.lifelineTextColor, 15);
         }},
        {"number followed by a letter", DefaultFileWith({{"#:15\r\n", "#:15x\r\n"}}),
         [](const Settings& s) { EXPECT_EQ(s.topRowTextColor, 0); }},
        // Values outside what setup writes are passed on for the display
        // rules to reduce.
        {"out-of-range values passed on", DefaultFileWith({{"\":1\r\n", "\":-3\r\n"}, {"):4\r\n", "):300\r\n"}}),
         [](const Settings& s) {
             EXPECT_EQ(s.topRowBackground, -3);
             EXPECT_EQ(s.passedMark, 300);
         }},
        // Lines ended by LF alone (an editor's doing) still end a value.
        {"LF line ends", "\":2\n#:9\n$:Moja\n%:5\n&:3\n(:6\n):15\n*:1\n+:2\n/:8\n;:13\n<:3\n=:5\n>:4\n_:abcX\n",
         [](const Settings& s) {
             EXPECT_EQ(s.topRowText, "Moja");
             EXPECT_EQ(s.passedMark, 15);
             EXPECT_EQ(s.sound, 4);
             EXPECT_EQ(s.password, "abcX");
         }},
    };
    for (const Case& c : cases) {
        WriteBytes(kSettingsFileName, c.file);
        SCOPED_TRACE(c.name);
        c.check(ReadSettings());
    }
}

// setup's readers look the key up from the start of the file every time.
TEST_F(SettingsOrderTest, SingleKeyReadersScanFromTheStart) {
    WriteBytes(kSettingsFileName,
               DefaultFileWith({{"$:Kvizomat 2001  Version 1.9\r\n", "$:A&:12 x\r\n"}, {"):4\r\n", "): 11\r\n"}}));
    struct Case {
        SettingsKey key;
        std::int16_t number;
        std::string text;
    };
    const Case cases[] = {
        {SettingsKey::TopRowBackground, 1, "1"},
        {SettingsKey::TopRowTextColor, 15, "15"},
        {SettingsKey::TopRowText, 0, "A&:12 x"},
        {SettingsKey::LifelineBarBackground, 4, "4"},
        {SettingsKey::LifelineTextColor, 0, "12 x"},  // the '&' in the '$' line comes first
        {SettingsKey::InfoBarBackground, 1, "1"},
        {SettingsKey::PassedMark, 11, " 11"},  // text unconverted, number without the blank
        {SettingsKey::InfoColor1to4, 7, "7"},
        {SettingsKey::InfoColor6to9, 12, "12"},
        {SettingsKey::InfoColor11to14, 10, "10"},
        {SettingsKey::GuaranteedColor, 14, "14"},
        {SettingsKey::Diacritics, 4, "4"},
        {SettingsKey::QuestionSource, 4, "4"},
        {SettingsKey::Sound, 3, "3"},
        {SettingsKey::Password, 0, "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadSettingNumber(c.key), c.number) << "key=" << static_cast<char>(c.key);
        EXPECT_EQ(ReadSettingText(c.key), c.text) << "key=" << static_cast<char>(c.key);
    }
}

// A key missing from the file gives its default to setup's readers too, so
// that setup previews what the game will use.
TEST_F(SettingsOrderTest, SingleKeyReadersGiveTheDefaultOfAMissingKey) {
    WriteBytes(kSettingsFileName, "\":2\r\n");
    EXPECT_EQ(ReadSettingNumber(SettingsKey::TopRowBackground), 2);
    EXPECT_EQ(ReadSettingNumber(SettingsKey::GuaranteedColor), 14);
    EXPECT_EQ(ReadSettingNumber(SettingsKey::InfoColor6to9), 12);
    EXPECT_EQ(ReadSettingText(SettingsKey::TopRowText), "Kvizomat 2001  Version 1.9");
    EXPECT_EQ(ReadSettingText(SettingsKey::Password), "0");
}

}  // namespace
}  // namespace kvizomat
