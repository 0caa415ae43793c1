// Rewriting one value: the resulting kvizomat.cfg and kvizomat.pom byte for
// byte after each kind of rewrite, and the reading back of what was written.
#include <gtest/gtest.h>

#include <string>

#include "common/console/program_end.h"
#include "common/console/text.h"
#include "common/data/password.h"
#include "common/data/settings.h"
#include "tests/common/settings_fixtures.h"
#include "tests/common/settings_test_folder.h"

namespace kvizomat {
namespace {

using namespace kvizomat::literals;
using testing::kDefaultFile;
using testing::kDefaultFileBeforePassword;

class SettingsRewriteTest : public testing::SettingsFolderTest {
protected:
    void ExpectFiles(std::string_view settings, std::string_view scratch, const std::string& context) {
        EXPECT_EQ(ReadBytes(kSettingsFileName), settings) << context;
        EXPECT_EQ(ReadBytes(kSettingsScratchFileName), scratch) << context;
        // Nothing but the two files: no temporary file is left behind.
        EXPECT_EQ(FolderEntries(), (std::set<std::string>{"kvizomat.cfg", "kvizomat.pom"})) << context;
    }
};

TEST_F(SettingsRewriteTest, NumberChangesOnlyItsValue) {
    struct Case {
        SettingsKey key;
        std::string_view value;
        std::string_view expected;
    };
    const Case cases[] = {
        {SettingsKey::TopRowTextColor, "9",
         "STOP! - TENTO SUBOR NEEDITUJ ANI HO NEVYMAZUJ! NECHAJ HO TAK!\r\n"
         "\":1\r\n"
         "#:9\r\n"  // was 15: the line grows shorter
         "$:Kvizomat 2001  Version 1.9\r\n"
         "%:4\r\n&:15\r\n(:1\r\n):4\r\n*:7\r\n+:12\r\n/:10\r\n;:14\r\n<:4\r\n=:4\r\n>:3\r\n_:0\r\n"},
        {SettingsKey::PassedMark, "30",
         "STOP! - TENTO SUBOR NEEDITUJ ANI HO NEVYMAZUJ! NECHAJ HO TAK!\r\n"
         "\":1\r\n#:15\r\n$:Kvizomat 2001  Version 1.9\r\n%:4\r\n&:15\r\n(:1\r\n"
         "):30\r\n"  // was 4: the line grows longer
         "*:7\r\n+:12\r\n/:10\r\n;:14\r\n<:4\r\n=:4\r\n>:3\r\n_:0\r\n"},
        {SettingsKey::TopRowBackground, "7",
         "STOP! - TENTO SUBOR NEEDITUJ ANI HO NEVYMAZUJ! NECHAJ HO TAK!\r\n"
         "\":7\r\n"  // the first setting line
         "#:15\r\n$:Kvizomat 2001  Version 1.9\r\n%:4\r\n&:15\r\n(:1\r\n):4\r\n*:7\r\n"
         "+:12\r\n/:10\r\n;:14\r\n<:4\r\n=:4\r\n>:3\r\n_:0\r\n"},
        {SettingsKey::Sound, "4",
         "STOP! - TENTO SUBOR NEEDITUJ ANI HO NEVYMAZUJ! NECHAJ HO TAK!\r\n"
         "\":1\r\n#:15\r\n$:Kvizomat 2001  Version 1.9\r\n%:4\r\n&:15\r\n(:1\r\n):4\r\n*:7\r\n"
         "+:12\r\n/:10\r\n;:14\r\n<:4\r\n=:4\r\n"
         ">:4\r\n"  // the line before the password
         "_:0\r\n"},
    };
    for (const Case& c : cases) {
        WriteBytes(kSettingsFileName, kDefaultFile);
        RewriteSetting(c.key, c.value);
        const std::string context = std::string("key=") + static_cast<char>(c.key);
        ExpectFiles(c.expected, kDefaultFile, context);
        EXPECT_EQ(ReadSettingNumber(c.key), ParseSettingNumber(c.value)) << context;
    }
}

// An empty top-row text leaves the key and its colon; the next line is still
// read, and a later text replaces the empty value without touching it.
TEST_F(SettingsRewriteTest, EmptyTopRowTextAndThenANewOne) {
    constexpr std::string_view kEmptyText =
        "STOP! - TENTO SUBOR NEEDITUJ ANI HO NEVYMAZUJ! NECHAJ HO TAK!\r\n"
        "\":1\r\n#:15\r\n"
        "$:\r\n"  // the empty text
        "%:4\r\n&:15\r\n(:1\r\n):4\r\n*:7\r\n+:12\r\n/:10\r\n;:14\r\n<:4\r\n=:4\r\n>:3\r\n_:0\r\n";
    WriteBytes(kSettingsFileName, kDefaultFile);
    RewriteSetting(SettingsKey::TopRowText, "");
    ExpectFiles(kEmptyText, kDefaultFile, "empty text");
    EXPECT_EQ(ReadSettingText(SettingsKey::TopRowText), "");
    EXPECT_EQ(ReadSettingNumber(SettingsKey::LifelineBarBackground), 4);
    const Settings settings = ReadSettings();
    EXPECT_EQ(settings.topRowText, "");
    EXPECT_EQ(settings.lifelineBarBackground, 4);

    const std::string_view text = "Vitaj v Kvízomate"_cp;  // í is CP852 0xA1
    RewriteSetting(SettingsKey::TopRowText, text);
    ExpectFiles(
        "STOP! - TENTO SUBOR NEEDITUJ ANI HO NEVYMAZUJ! NECHAJ HO TAK!\r\n"
        "\":1\r\n#:15\r\n"
        "$:Vitaj v Kv\xA1zomate\r\n"  // the new text, in CP852
        "%:4\r\n&:15\r\n(:1\r\n):4\r\n*:7\r\n+:12\r\n/:10\r\n;:14\r\n<:4\r\n=:4\r\n>:3\r\n_:0\r\n",
        kEmptyText, "text after the empty one");
    EXPECT_EQ(ReadSettings().topRowText, text);
}

TEST_F(SettingsRewriteTest, TextOf255CharactersIsStoredAndReadWhole) {
    std::string text;
    for (int i = 0; i < 255; ++i) {
        text += static_cast<char>('a' + i % 26);
    }
    WriteBytes(kSettingsFileName, kDefaultFile);
    RewriteSetting(SettingsKey::TopRowText, text);
    ExpectFiles(
        "STOP! - TENTO SUBOR NEEDITUJ ANI HO NEVYMAZUJ! NECHAJ HO TAK!\r\n"
        "\":1\r\n#:15\r\n"
        "$:" +
            text +
            "\r\n"  // all 255 characters
            "%:4\r\n&:15\r\n(:1\r\n):4\r\n*:7\r\n+:12\r\n/:10\r\n;:14\r\n<:4\r\n=:4\r\n>:3\r\n_:0\r\n",
        kDefaultFile, "255 characters");
    EXPECT_EQ(ReadSettingText(SettingsKey::TopRowText), text);
    EXPECT_EQ(ReadSettings().topRowText, text);
}

// Setting a password ends the file right after its stored value, and the
// scratch file then equals the new file; removing it does the same with "0".
TEST_F(SettingsRewriteTest, SettingAndRemovingAPassword) {
    WriteBytes(kSettingsFileName, kDefaultFile);
    const std::string stored = EncodePassword("abc");
    RewritePasswordSetting(stored);
    const std::string withPassword = std::string(kDefaultFileBeforePassword) + "_:" + stored;  // no line end
    ASSERT_EQ(stored.size(), 97u);
    ExpectFiles(withPassword, withPassword, "password set");
    Settings settings = ReadSettings();
    EXPECT_TRUE(settings.passwordActive);
    EXPECT_EQ(settings.password, stored);
    EXPECT_EQ(ReadSettingText(SettingsKey::Password), stored);
    EXPECT_TRUE(VerifyPassword("abc", settings.password));
    EXPECT_FALSE(VerifyPassword("ab", settings.password));
    EXPECT_FALSE(VerifyPassword("abcd", settings.password));
    EXPECT_FALSE(VerifyPassword("ABC", settings.password));

    // Another key after the password: the file still ends without a line end.
    RewriteSetting(SettingsKey::Diacritics, "3");
    std::string withDiacritics = withPassword;
    withDiacritics.replace(withDiacritics.find("<:4"), 3, "<:3");
    ExpectFiles(withDiacritics, withPassword, "diacritics after the password");

    RewritePasswordSetting("0");
    const std::string removed =
        std::string(kDefaultFileBeforePassword).replace(kDefaultFileBeforePassword.find("<:4"), 3, "<:3") + "_:0";
    ExpectFiles(removed, removed, "password removed");
    settings = ReadSettings();
    EXPECT_FALSE(settings.passwordActive);
    EXPECT_EQ(settings.password, "");
}

// The password form drops everything after the old value, line end and
// anything a hand edit put after the password line included.
TEST_F(SettingsRewriteTest, PasswordFormDropsTheRestOfTheFile) {
    WriteBytes(kSettingsFileName,
               "\":2\r\n"            // a setting
               "_:abcXdefYghiZ\r\n"  // the old filler-form value
               "#:9\r\n");           // a line a hand edit added after it
    RewritePasswordSetting("0");
    ExpectFiles("\":2\r\n_:0", "\":2\r\n_:0", "rest dropped");
}

// A rewrite replaces the value after the first occurrence of the key's
// character, as the readers find it, so the two agree on hand-edited files;
// and it keeps line ends it did not write.
TEST_F(SettingsRewriteTest, HandEditedFiles) {
    struct Case {
        const char* name;
        SettingsKey key;
        std::string_view value;
        std::string_view before;
        std::string_view after;
    };
    const Case cases[] = {
        {"first occurrence", SettingsKey::LifelineTextColor, "9",
         "$:A&12\r\n&:15\r\n",   // a '&' in the top-row text comes first
         "$:A&19\r\n&:15\r\n"},  // '1' kept as the colon, "2" replaced
        {"LF line ends", SettingsKey::TopRowTextColor, "2", "\":1\n#:15\n$:x\n", "\":1\n#:2\n$:x\n"},
        {"no final line end", SettingsKey::Sound, "4", "\":1\r\n>:3", "\":1\r\n>:4"},
        {"missing key goes before the password line", SettingsKey::LifelineBarBackground, "6", "\":1\r\n>:3\r\n_:0",
         "\":1\r\n>:3\r\n%:6\r\n_:0"},
        {"missing key in a file of the password line only", SettingsKey::Sound, "4", "_:0\r\n", ">:4\r\n_:0\r\n"},
        {"missing key and no password line", SettingsKey::Sound, "4", "\":1\r\n#:15", "\":1\r\n#:15\r\n>:4\r\n"},
        {"missing key in an empty file", SettingsKey::TopRowText, "Ahoj", "", "$:Ahoj\r\n"},
    };
    for (const Case& c : cases) {
        WriteBytes(kSettingsFileName, c.before);
        RewriteSetting(c.key, c.value);
        ExpectFiles(c.after, c.before, c.name);
        EXPECT_EQ(ReadSettingText(c.key), c.value) << "case=" << c.name;
    }
}

TEST_F(SettingsRewriteTest, PasswordFormOnAFileWithoutPasswordLine) {
    struct Case {
        const char* name;
        std::string_view before;
        std::string_view after;
    };
    const Case cases[] = {
        {"line end at the end", "\":1\r\n>:3\r\n", "\":1\r\n>:3\r\n_:0"},
        {"no line end at the end", "\":1\r\n>:3", "\":1\r\n>:3\r\n_:0"},
        {"empty file", "", "_:0"},
    };
    for (const Case& c : cases) {
        WriteBytes(kSettingsFileName, c.before);
        RewritePasswordSetting("0");
        ExpectFiles(c.after, c.after, c.name);
        EXPECT_FALSE(ReadSettings().passwordActive) << "case=" << c.name;
    }
}

}  // namespace
}  // namespace kvizomat
