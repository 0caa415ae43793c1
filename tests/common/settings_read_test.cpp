// The game's settings reader: the defaults, every key of a file that differs
// from them, the quirks of the reading order, and hand-edited files.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <string>

#include "common/console/program_end.h"
#include "common/data/settings.h"
#include "tests/common/settings_fixtures.h"
#include "tests/common/settings_test_folder.h"

namespace kvizomat {
namespace {

using testing::kDefaultFile;

void ExpectSettings(const Settings& actual, const Settings& expected, const std::string& context) {
    EXPECT_EQ(actual.topRowBackground, expected.topRowBackground) << context;
    EXPECT_EQ(actual.topRowTextColor, expected.topRowTextColor) << context;
    EXPECT_EQ(actual.topRowText, expected.topRowText) << context;
    EXPECT_EQ(actual.lifelineBarBackground, expected.lifelineBarBackground) << context;
    EXPECT_EQ(actual.lifelineTextColor, expected.lifelineTextColor) << context;
    EXPECT_EQ(actual.infoBarBackground, expected.infoBarBackground) << context;
    EXPECT_EQ(actual.passedMark, expected.passedMark) << context;
    EXPECT_EQ(actual.infoColor1to4, expected.infoColor1to4) << context;
    EXPECT_EQ(actual.infoColor6to9, expected.infoColor6to9) << context;
    EXPECT_EQ(actual.infoColor11to14, expected.infoColor11to14) << context;
    EXPECT_EQ(actual.guaranteedColor, expected.guaranteedColor) << context;
    EXPECT_EQ(actual.diacritics, expected.diacritics) << context;
    EXPECT_EQ(actual.questionSource, expected.questionSource) << context;
    EXPECT_EQ(actual.sound, expected.sound) << context;
    EXPECT_EQ(actual.passwordActive, expected.passwordActive) << context;
    EXPECT_EQ(actual.password, expected.password) << context;
}

// What the reset's file means to the game, spelled out.
Settings DefaultValues() {
    return {1, 15, "Kvizomat 2001  Version 1.9", 4, 15, 1, 4, 7, 12, 10, 14, 4, 4, 3, false, ""};
}

// A file in which every value differs from its default, one line per key.
struct Line {
    SettingsKey key;
    std::string_view bytes;
};
constexpr Line kCustomLines[] = {
    {SettingsKey::TopRowBackground, "\":2\r\n"},      // green
    {SettingsKey::TopRowTextColor, "#:9\r\n"},        // light blue
    {SettingsKey::TopRowText, "$:Moja hra\r\n"},      // top-row text
    {SettingsKey::LifelineBarBackground, "%:5\r\n"},  // magenta
    {SettingsKey::LifelineTextColor, "&:3\r\n"},      // cyan
    {SettingsKey::InfoBarBackground, "(:6\r\n"},      // brown
    {SettingsKey::PassedMark, "):15\r\n"},            // character 15
    {SettingsKey::InfoColor1to4, "*:1\r\n"},          // blue
    {SettingsKey::InfoColor6to9, "+:2\r\n"},          // green
    {SettingsKey::InfoColor11to14, "/:8\r\n"},        // dark grey
    {SettingsKey::GuaranteedColor, ";:13\r\n"},       // light magenta
    {SettingsKey::Diacritics, "<:3\r\n"},             // with diacritics
    {SettingsKey::QuestionSource, "=:5\r\n"},         // file or bank at random
    {SettingsKey::Sound, ">:4\r\n"},                  // off
    {SettingsKey::Password, "_:abcXdefYghiZ\r\n"},    // filler form of "XYZ"
};
constexpr std::string_view kWarningLine = "STOP! - TENTO SUBOR NEEDITUJ ANI HO NEVYMAZUJ! NECHAJ HO TAK!\r\n";

Settings CustomValues() { return {2, 9, "Moja hra", 5, 3, 6, 15, 1, 2, 8, 13, 3, 5, 4, true, "abcXdefYghiZ"}; }

std::string CustomFileWithout(std::optional<SettingsKey> left_out) {
    std::string file(kWarningLine);
    for (const Line& line : kCustomLines) {
        if (line.key != left_out) {
            file += line.bytes;
        }
    }
    return file;
}

class SettingsReadTest : public testing::SettingsFolderTest {};

TEST_F(SettingsReadTest, DefaultFileGivesEveryDefault) {
    WriteBytes(kSettingsFileName, kDefaultFile);
    ExpectSettings(ReadSettings(), DefaultValues(), "default file");
}

TEST_F(SettingsReadTest, EveryKeyIsReadFromItsOwnLine) {
    WriteBytes(kSettingsFileName, CustomFileWithout(std::nullopt));
    ExpectSettings(ReadSettings(), CustomValues(), "custom file");
}

// A hand-edited file without one line: that key keeps its default and every
// other key is still read, wherever in the passes the missing one falls.
TEST_F(SettingsReadTest, MissingKeyTakesItsDefaultAndOthersAreRead) {
    struct Case {
        SettingsKey key;
        std::function<void(Settings&)> useDefault;
    };
    const Case cases[] = {
        {SettingsKey::TopRowBackground, [](Settings& s) { s.topRowBackground = 1; }},
        {SettingsKey::TopRowTextColor, [](Settings& s) { s.topRowTextColor = 15; }},
        {SettingsKey::TopRowText, [](Settings& s) { s.topRowText = "Kvizomat 2001  Version 1.9"; }},
        {SettingsKey::LifelineBarBackground, [](Settings& s) { s.lifelineBarBackground = 4; }},
        {SettingsKey::LifelineTextColor, [](Settings& s) { s.lifelineTextColor = 15; }},
        {SettingsKey::InfoBarBackground, [](Settings& s) { s.infoBarBackground = 1; }},
        {SettingsKey::PassedMark, [](Settings& s) { s.passedMark = 4; }},
        {SettingsKey::InfoColor1to4, [](Settings& s) { s.infoColor1to4 = 7; }},
        {SettingsKey::InfoColor6to9, [](Settings& s) { s.infoColor6to9 = 12; }},
        {SettingsKey::InfoColor11to14, [](Settings& s) { s.infoColor11to14 = 10; }},
        {SettingsKey::GuaranteedColor, [](Settings& s) { s.guaranteedColor = 14; }},
        {SettingsKey::Diacritics, [](Settings& s) { s.diacritics = 4; }},
        {SettingsKey::QuestionSource, [](Settings& s) { s.questionSource = 4; }},
        {SettingsKey::Sound, [](Settings& s) { s.sound = 3; }},
        {SettingsKey::Password, [](Settings& s) { s.passwordActive = false, s.password.clear(); }},
    };
    for (const Case& c : cases) {
        WriteBytes(kSettingsFileName, CustomFileWithout(c.key));
        Settings expected = CustomValues();
        c.useDefault(expected);
        ExpectSettings(ReadSettings(), expected, std::string("missing key=") + static_cast<char>(c.key));
    }
}

TEST_F(SettingsReadTest, LinesInReverseOrderAreAllRead) {
    std::string file(kWarningLine);
    for (auto line = std::rbegin(kCustomLines); line != std::rend(kCustomLines); ++line) {
        file += line->bytes;
    }
    WriteBytes(kSettingsFileName, file);
    ExpectSettings(ReadSettings(), CustomValues(), "reversed lines");
}

TEST_F(SettingsReadTest, EmptyFileGivesEveryDefault) {
    WriteBytes(kSettingsFileName, "");
    ExpectSettings(ReadSettings(), DefaultValues(), "empty file");
}

// Every reader ends the program with status 2 when there is no file, and
// neither the settings file nor the scratch file comes into being.
TEST_F(SettingsReadTest, MissingFileEndsWithStatusTwoAndAFolderWithItsNumber) {
    struct Case {
        const char* name;
        std::function<void()> operation;
    };
    const Case cases[] = {
        {"ReadSettings", [] { ReadSettings(); }},
        {"ReadSettingNumber", [] { ReadSettingNumber(SettingsKey::PassedMark); }},
        {"ReadSettingText", [] { ReadSettingText(SettingsKey::TopRowText); }},
        {"RewriteSetting", [] { RewriteSetting(SettingsKey::Sound, "4"); }},
        {"RewritePasswordSetting", [] { RewritePasswordSetting("0"); }},
    };
    for (const Case& c : cases) {
        const ProgramOutcome outcome = RunProgram(c.operation);
        EXPECT_EQ(outcome.status, 2) << "operation=" << c.name;
        EXPECT_EQ(outcome.errorLine, (folder() / "kvizomat.cfg").string() + ": No such file or directory (error 2)")
            << "operation=" << c.name;
        EXPECT_TRUE(FolderEntries().empty()) << "operation=" << c.name;
    }
    // A folder where the file should be cannot be read either: its error
    // number is the status, and the folder is left as it was.
    std::filesystem::create_directory(kSettingsFileName);
    for (const Case& c : cases) {
        const ProgramOutcome outcome = RunProgram(c.operation);
        EXPECT_EQ(outcome.status, EISDIR) << "operation=" << c.name;
        EXPECT_TRUE(std::filesystem::is_directory(kSettingsFileName)) << "operation=" << c.name;
        EXPECT_EQ(FolderEntries(), std::set<std::string>{"kvizomat.cfg"}) << "operation=" << c.name;
    }
}

}  // namespace
}  // namespace kvizomat
