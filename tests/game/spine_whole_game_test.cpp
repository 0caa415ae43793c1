// A whole game with the real levels behind the main loop: the player walks
// away on the first question, and the loop takes over again at the end.
#include <gtest/gtest.h>

#include <fstream>

#include "game/game.h"
#include "tests/game/spine_fixture.h"

namespace kvizomat::game {
namespace {

using namespace kvizomat::testing;

class WholeGameTest : public SpineTest {
protected:
    void SetUp() override {
        SpineTest::SetUp();
        WriteSettings({{'>', "4"}});
        std::ofstream hallOfFame("kvizomat.lhm", std::ios::binary);
    }

    // Name, rules, Ctrl+Q on the first question, and keys for whatever the
    // closing screens wait for; the replay question ignores those.
    void WalkAwayOnTheFirstQuestion(std::string_view name) {
        Later(100'000).Type(name).Enter();
        PressAfterWait(kKeyEnter);
        PressAfterWait(kKeyCtrlQ).Repeat('x', 4);
    }

    bool EverShown(std::string_view text) const {
        for (const Screen& frame : frames) {
            if (frame.Text().find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(WholeGameTest, WalkingAwayEndsTheGameAndNieEndsTheProgram) {
    SeededRandom generator(7);
    WalkAwayOnTheFirstQuestion("Jano");
    PressAfterWait(Scan::Down);
    PressAfterWait(kKeyEnter);

    const ProgramOutcome outcome = RunProgram([&] { RunKvizomat(console, generator, {}); });
    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(outcome.errorLine.empty());
    EXPECT_TRUE(EverShown("Hrame odznova?"));
    EXPECT_EQ(console.screen().Text(), "");
    EXPECT_TRUE(platform.ScriptDone());
}

TEST_F(WholeGameTest, AnoAsksTheNameAgainAndPlaysASecondGame) {
    SeededRandom generator(11);
    WalkAwayOnTheFirstQuestion("Jano");
    PressAfterWait(kKeyEnter);
    WalkAwayOnTheFirstQuestion("Fero");
    PressAfterWait(Scan::Up);
    PressAfterWait(kKeyEnter);

    const ProgramOutcome outcome = RunProgram([&] { RunKvizomat(console, generator, {}); });
    EXPECT_EQ(outcome.status, 0);
    int namePrompts = 0;
    bool before = false;
    for (const Screen& frame : frames) {
        const bool asking = frame.RowText(3).starts_with("A ty:");
        namePrompts += asking && !before ? 1 : 0;
        before = asking;
    }
    EXPECT_EQ(namePrompts, 2);
    EXPECT_TRUE(platform.ScriptDone());
}

}  // namespace
}  // namespace kvizomat::game
