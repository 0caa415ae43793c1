// The game's choice of a question file on a real terminal: a file that lies
// only in a folder of PATH and lacks a level is refused, and the list of
// missing levels is still there after the program has ended.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "common/data/question_file.h"
#include "common/data/settings.h"
#include "e2e/e2e_support.h"

namespace kvizomat::e2e {
namespace {

namespace fs = std::filesystem;

void PutFile(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The default settings with the questions always taken from a file.
std::string FileOnlySettings() {
    std::string text = DefaultSettingsText();
    const std::string bankOnly = "\r\n=:4\r\n";
    const auto at = text.find(bankOnly);
    EXPECT_NE(at, std::string::npos);
    return text.replace(at, bankOnly.size(), "\r\n=:3\r\n");
}

// Up to the choice screen of a game whose questions all come from a file.
void ReachTheChoice(TmuxSession& game) {
    ASSERT_TRUE(game.WaitForText("A ty:")) << game.Capture();
    game.SendText("Hrac");
    game.SendKeys({"Enter"});
    ASSERT_TRUE(game.WaitForText("<Enter> pre Vstup", 20s)) << game.Capture();
    game.SendKeys({"Enter"});
    ASSERT_TRUE(game.WaitForText("Ktory subor mam pouzit?")) << game.Capture();
}

Launch GameWithSearchPath(const fs::path& folder, const std::string& searchPath) {
    Launch launch;
    // tmux gives a new pane its own PATH, so env sets the one under test.
    launch.command = {"/usr/bin/env", "PATH=" + searchPath, kGame};
    launch.workingDirectory = folder;
    return launch;
}

TEST(QuestionFileChoiceEndToEnd, AnIncompleteFileAlongThePathIsListedAndTheListStays) {
    TemporaryFolder folder;
    PutFile(folder.path() / "kvizomat.cfg", FileOnlySettings());
    PutFile(folder.path() / "kvizomat.lhm", "");
    std::string levels1To14;
    for (int level = 1; level <= 14; ++level) {
        levels1To14 += QuestionRecordBytes({level, "Otazka", "a", "b", "c", "d", 'A'});
    }
    const fs::path shelf = folder.path() / "shelf";
    PutFile(shelf / "otazky.b00", levels1To14);

    TmuxSession game(GameWithSearchPath(folder.path(), (folder.path() / "empty").string() + ":" + shelf.string()));
    ReachTheChoice(game);
    ASSERT_TRUE(game.WaitForText("Rozsah: 0 - 0")) << game.Capture();
    game.SendText("0");
    game.SendKeys({"Enter"});

    const auto status = game.WaitForExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->code, 0);
    const std::string after = game.CaptureAll();
    EXPECT_NE(after.find("Chyba ti 15. otazka."), std::string::npos) << after;
    EXPECT_EQ(after.find("Chyba ti 14. otazka."), std::string::npos) << after;
    // The game read the file where it lies and wrote nothing beside it.
    EXPECT_FALSE(fs::exists(folder.path() / "otazky.b00"));
    EXPECT_EQ(fs::file_size(shelf / "otazky.b00"), levels1To14.size());
}

TEST(QuestionFileChoiceEndToEnd, TheFirstLevelIsPlayedFromTheChosenFile) {
    TemporaryFolder folder;
    PutFile(folder.path() / "kvizomat.cfg", FileOnlySettings());
    PutFile(folder.path() / "kvizomat.lhm", "");
    std::string levels;
    for (int level = 1; level <= 15; ++level) {
        levels += QuestionRecordBytes({level, "Otazka urovne " + std::to_string(level) + ".", "a", "b", "c", "d", 'A'});
    }
    PutFile(folder.path() / "otazky.b00", QuestionRecordBytes({1, "Ina", "a", "b", "c", "d", 'A'}));
    PutFile(folder.path() / "otazky.b01", levels);
    TmuxSession game(GameWithSearchPath(folder.path(), ""));
    ReachTheChoice(game);
    ASSERT_TRUE(game.WaitForText("Rozsah: 0 - 1")) << game.Capture();
    game.SendText("01");
    game.SendKeys({"Enter"});
    ASSERT_TRUE(game.WaitForText("Otazka urovne 1.")) << game.Capture();
}

}  // namespace
}  // namespace kvizomat::e2e
