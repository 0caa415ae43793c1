// The lifeline menu of the built kvizomat in tmux, in the unlimited mode:
// F1 and the arrows as a real terminal sends them, the explanation on the
// bottom row, the audience's box, the menu of what is left, and Esc in the
// menu ending the program with status 0.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "common/data/settings.h"
#include "e2e/e2e_support.h"

namespace kvizomat::e2e {
namespace {

TEST(LifelinesGame, TheMenuAnswersF1AndTheArrowsAndEscEndsTheProgram) {
    TemporaryFolder folder;
    PrepareQuietGameFolder(folder.path());

    Launch launch;
    launch.command = {kGame, "-bobrik"};
    launch.workingDirectory = folder.path();
    launch.speedUp = 10;
    TmuxSession session(launch);

    ASSERT_TRUE(PlayToTheFirstQuestion(session, "Fero"));

    session.SendKeys({"F1"});
    ASSERT_TRUE(session.WaitForText("Aky zolik si vyberies?")) << session.Capture();
    ASSERT_TRUE(session.WaitForText("Zmiznu 2 nespravne odpovede.")) << session.Capture();
    EXPECT_EQ(RowOf(session.Capture(), 16).substr(0, 5), "50:50") << session.Capture();
    session.SendKeys({"Up"});
    ASSERT_TRUE(session.WaitForText("Akoze sa nic nestalo.")) << session.Capture();
    session.SendKeys({"Up"});
    ASSERT_TRUE(session.WaitForText("Skoro nahodne vyberiem percenta k moznostiam.")) << session.Capture();
    session.SendKeys({"Enter"});
    ASSERT_TRUE(session.WaitForText("Publikum:")) << session.Capture();
    ASSERT_TRUE(session.WaitForTextGone("Aky zolik si vyberies?")) << session.Capture();
    const std::string audience = session.Capture();
    for (int row = 3; row <= 6; ++row) {
        EXPECT_NE(RowOf(audience, row).find('%'), std::string::npos) << audience;
    }

    // The audience is gone from this question's menu; Esc leaves the game.
    session.SendKeys({"F1"});
    ASSERT_TRUE(session.WaitForText("Aky zolik si vyberies?")) << session.Capture();
    ASSERT_TRUE(session.WaitForText("Zavolam Buborovi")) << session.Capture();
    const std::string menu = session.Capture();
    EXPECT_EQ(RowOf(menu, 16).substr(0, 5), "50:50") << menu;
    EXPECT_EQ(RowOf(menu, 17).substr(0, 16), "Zavolam Buborovi") << menu;
    EXPECT_EQ(RowOf(menu, 19).substr(0, 20), "Rozmyslel som si to!") << menu;
    session.SendKeys({"Escape"});
    const auto status = session.WaitForExit();
    ASSERT_TRUE(status.has_value()) << session.Capture();
    EXPECT_EQ(status->code, 0);
}

// A terminal left in the keypad's normal mode sends Down as ESC [ B: the
// bar moves, and the game goes on instead of reading Esc and ending.
TEST(LifelinesGame, DownInTheKeypadsNormalModeMovesTheBar) {
    TemporaryFolder folder;
    PrepareQuietGameFolder(folder.path());

    Launch launch;
    launch.command = {kGame, "-bobrik"};
    launch.workingDirectory = folder.path();
    launch.speedUp = 10;
    TmuxSession session(launch);

    ASSERT_TRUE(PlayToTheFirstQuestion(session, "Fero"));
    session.SendBytes("\x1bOP");
    ASSERT_TRUE(session.WaitForText("Zmiznu 2 nespravne odpovede.")) << session.Capture();
    session.SendBytes("\x1b[B");
    ASSERT_TRUE(session.WaitForText("Vyberiem nahodnu odpoved, ktora nemusi byt spravna.")) << session.Capture();
    session.SendBytes("\x1b[A");
    ASSERT_TRUE(session.WaitForText("Zmiznu 2 nespravne odpovede.")) << session.Capture();
    EXPECT_FALSE(session.WaitForExit(100ms).has_value()) << session.Capture();
    session.SendKeys({"Escape"});
    const auto status = session.WaitForExit();
    ASSERT_TRUE(status.has_value()) << session.Capture();
    EXPECT_EQ(status->code, 0);
}

}  // namespace
}  // namespace kvizomat::e2e
