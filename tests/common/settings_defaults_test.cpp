// The default file: its bytes, its lines one by one, the values the readers
// give for a missing key, and the exclusive create for a new play folder.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "common/console/program_end.h"
#include "common/data/settings.h"
#include "tests/common/settings_fixtures.h"
#include "tests/common/settings_test_folder.h"

namespace kvizomat {
namespace {

using testing::kDefaultFile;

TEST(SettingsDefaultsTest, DefaultTextIsTheSixteenLines) {
    EXPECT_EQ(DefaultSettingsText(), kDefaultFile);
    const auto lines = DefaultSettingsLines();
    ASSERT_EQ(lines.size(), 16u);
    std::string joined;
    for (const std::string_view line : lines) {
        EXPECT_EQ(line.find_first_of("\r\n"), std::string_view::npos) << "line=" << line;
        joined += std::string(line) + "\r\n";
    }
    EXPECT_EQ(joined, kDefaultFile);
}

TEST(SettingsDefaultsTest, DefaultValueOfEveryKey) {
    struct Case {
        SettingsKey key;
        std::string_view value;
    };
    const Case cases[] = {
        {SettingsKey::TopRowBackground, "1"},
        {SettingsKey::TopRowTextColor, "15"},
        {SettingsKey::TopRowText, "Kvizomat 2001  Version 1.9"},
        {SettingsKey::LifelineBarBackground, "4"},
        {SettingsKey::LifelineTextColor, "15"},
        {SettingsKey::InfoBarBackground, "1"},
        {SettingsKey::PassedMark, "4"},
        {SettingsKey::InfoColor1to4, "7"},
        {SettingsKey::InfoColor6to9, "12"},
        {SettingsKey::InfoColor11to14, "10"},
        {SettingsKey::GuaranteedColor, "14"},
        {SettingsKey::Diacritics, "4"},
        {SettingsKey::QuestionSource, "4"},
        {SettingsKey::Sound, "3"},
        {SettingsKey::Password, "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DefaultSettingValue(c.key), c.value) << "key=" << static_cast<char>(c.key);
    }
}

TEST(SettingsDefaultsTest, KeyCharacters) {
    for (int code = 0; code < 256; ++code) {
        const char character = static_cast<char>(code);
        const bool expected = std::string_view("\"#$%&()*+/;<=>_").find(character) != std::string_view::npos;
        EXPECT_EQ(IsSettingsKeyCharacter(character), expected) << "code=" << code;
    }
}

class SettingsDefaultsFileTest : public testing::SettingsFolderTest {};

// The game and setup agree on the defaults: what the game takes for a
// missing key is what setup's readers give for it.
TEST_F(SettingsDefaultsFileTest, ReadersAgreeOnTheDefaultOfEveryMissingKey) {
    WriteBytes(kSettingsFileName, "");
    const Settings game = ReadSettings();
    const std::pair<SettingsKey, std::int16_t> numbers[] = {
        {SettingsKey::TopRowBackground, game.topRowBackground},
        {SettingsKey::TopRowTextColor, game.topRowTextColor},
        {SettingsKey::LifelineBarBackground, game.lifelineBarBackground},
        {SettingsKey::LifelineTextColor, game.lifelineTextColor},
        {SettingsKey::InfoBarBackground, game.infoBarBackground},
        {SettingsKey::PassedMark, game.passedMark},
        {SettingsKey::InfoColor1to4, game.infoColor1to4},
        {SettingsKey::InfoColor6to9, game.infoColor6to9},
        {SettingsKey::InfoColor11to14, game.infoColor11to14},
        {SettingsKey::GuaranteedColor, game.guaranteedColor},
        {SettingsKey::Diacritics, game.diacritics},
        {SettingsKey::QuestionSource, game.questionSource},
        {SettingsKey::Sound, game.sound},
    };
    for (const auto& [key, value] : numbers) {
        EXPECT_EQ(ReadSettingNumber(key), value) << "key=" << static_cast<char>(key);
    }
    EXPECT_EQ(ReadSettingText(SettingsKey::TopRowText), game.topRowText);
    EXPECT_FALSE(game.passwordActive);
}

TEST_F(SettingsDefaultsFileTest, CreateWritesTheDefaultFileWhereThereIsNone) {
    EXPECT_EQ(CreateDefaultSettingsFile(), DefaultSettingsOutcome::Created);
    EXPECT_EQ(ReadBytes(kSettingsFileName), kDefaultFile);
    EXPECT_EQ(FolderEntries(), (std::set<std::string>{"kvizomat.cfg"}));
}

TEST_F(SettingsDefaultsFileTest, CreateLeavesAPlayersFileAlone) {
    constexpr std::string_view kPlayers = "\":2\r\n_:abcXdefYghiZ";  // a player's own settings
    WriteBytes(kSettingsFileName, kPlayers);
    EXPECT_EQ(CreateDefaultSettingsFile(), DefaultSettingsOutcome::AlreadyThere);
    EXPECT_EQ(ReadBytes(kSettingsFileName), kPlayers);
}

// A name already taken by a link, even one that leads nowhere, is not
// written through.
TEST_F(SettingsDefaultsFileTest, CreateDoesNotFollowALink) {
    std::filesystem::create_symlink("elsewhere.cfg", kSettingsFileName);
    EXPECT_EQ(CreateDefaultSettingsFile(), DefaultSettingsOutcome::AlreadyThere);
    EXPECT_FALSE(std::filesystem::exists("elsewhere.cfg"));
}

// A current folder that was removed meanwhile: the error number is the
// status, as for every data file.
TEST_F(SettingsDefaultsFileTest, CreateInARemovedFolderEndsWithItsErrorNumber) {
    const std::filesystem::path gone = folder() / "gone";
    std::filesystem::create_directory(gone);
    std::filesystem::current_path(gone);
    std::filesystem::remove(gone);
    const ProgramOutcome outcome = RunProgram([] { CreateDefaultSettingsFile(); });
    EXPECT_EQ(outcome.status, ENOENT);
    EXPECT_NE(outcome.errorLine.find("kvizomat.cfg"), std::string::npos) << outcome.errorLine;
}

}  // namespace
}  // namespace kvizomat
