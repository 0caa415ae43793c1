// One whole game of the built kvizomat in tmux, played like a player at a
// terminal: the name, the rules, a correct answer on level 1 read off the
// screen, Ctrl+Q on level 2, the sum, the end screens and "Nie".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/console/cp852.h"
#include "common/data/settings.h"
#include "e2e/e2e_support.h"
#include "game/question_bank.h"

namespace kvizomat::e2e {
namespace {

// The letter of the level-1 bank question shown on row 8, in lower case.
std::string CorrectKeyFor(const std::string& screen) {
    const std::string questionRow = RowOf(screen, 8);
    for (int entry = 1; entry <= kBankEntriesPerLevel; ++entry) {
        const BankVersion& version = BuiltinBankEntry(1, entry).plain;
        if (questionRow.rfind(Cp852ToUtf8(version.question), 0) == 0) {
            return std::string(1, static_cast<char>(version.correctLetter - 'A' + 'a'));
        }
    }
    return "";
}

TEST(WalkAwayGame, LeavingOnLevelTwoWinsTheFirstPrizeAndEndsWithNie) {
    TemporaryFolder folder;
    PrepareQuietGameFolder(folder.path());

    Launch launch;
    launch.command = {kGame};
    launch.workingDirectory = folder.path();
    launch.speedUp = 10;
    TmuxSession session(launch);

    ASSERT_TRUE(PlayToTheFirstQuestion(session, "Fero"));

    const std::string level1 = session.Capture();
    EXPECT_NE(RowOf(level1, 24).find("1:   500"), std::string::npos) << level1;
    EXPECT_NE(RowOf(level1, 3).find("Fero"), std::string::npos) << level1;
    const std::string key = CorrectKeyFor(level1);
    ASSERT_FALSE(key.empty()) << level1;
    session.SendText(key);

    // Level 2 shows level 1 passed, then its own prompt.
    ASSERT_TRUE(session.WaitForText("1: ♦ 500")) << session.Capture();
    ASSERT_TRUE(session.WaitForText("Tvoja odpoved:")) << session.Capture();
    EXPECT_NE(RowOf(session.Capture(), 23).find("2:   1000"), std::string::npos) << session.Capture();
    session.SendKeys({"C-q"});

    ASSERT_TRUE(session.WaitForText("Sam si tak rozhodol. Ahoj.")) << session.Capture();
    // The 40-column screen: every cell two terminal columns wide.
    ASSERT_TRUE(session.WaitForText("V y h r a :   5 0 0   S k")) << session.Capture();
    ASSERT_TRUE(session.WaitForText("Podakovania:")) << session.Capture();
    session.SendKeys({"Enter"});
    ASSERT_TRUE(session.WaitForText("Kvizomatom sa stali:")) << session.Capture();
    ASSERT_TRUE(session.WaitForText("Ako inak.")) << session.Capture();
    session.SendKeys({"Enter"});
    ASSERT_TRUE(session.WaitForText("Hrame odznova?")) << session.Capture();
    session.SendKeys({"Down"});
    session.SendKeys({"Enter"});

    const auto status = session.WaitForExit();
    ASSERT_TRUE(status.has_value()) << session.Capture();
    EXPECT_EQ(status->code, 0);
    EXPECT_EQ(std::filesystem::file_size(folder.path() / "kvizomat.lhm"), 0u) << "no record without a win";
}

}  // namespace
}  // namespace kvizomat::e2e
