// The "Loading" pause and the replay question on their own.
#include <gtest/gtest.h>

#include "common/console/program_end.h"
#include "game/help_screens.h"
#include "game/start_up.h"
#include "tests/game/game_rig.h"

namespace kvizomat::game {
namespace {

using namespace kvizomat::testing;

class LoadingPauseTest : public GameRigTest {};

TEST_F(LoadingPauseTest, DotsInRandomGroupsEachGroupWaitingItsDotsThenThreeHundredMilliseconds) {
    struct Case {
        std::vector<int> draws;  // the group count, then the dots of each group
        std::string dots;
        std::vector<std::int64_t> waitsMs;
    };
    const Case cases[] = {
        {{0}, "", {300}},
        {{3, 0, 0, 0}, "", {0, 0, 0, 300}},
        {{2, 4, 1}, ".....", {400, 100, 300}},
        {{1, 0}, "", {0, 300}},
        {{9, 4, 4, 4, 4, 4, 4, 4, 4, 4}, std::string(36, '.'), {400, 400, 400, 400, 400, 400, 400, 400, 400, 300}},
    };
    for (const Case& c : cases) {
        GameRig rig(c.draws);
        std::vector<std::string> loadingRows;
        rig.platform.OnPresent([&](const Screen& screen, std::int64_t) { loadingRows.push_back(screen.RowText(2)); });
        const std::string label = "groups=" + std::to_string(c.draws.front());

        LoadingPause(rig.context);
        EXPECT_TRUE(rig.random.Done()) << label;
        EXPECT_EQ(rig.random.Seeds().size(), 1u) << label;
        // Groups 0 to 9, then 0 to 4 dots in each group.
        std::vector<int> bounds = {10};
        bounds.insert(bounds.end(), static_cast<std::size_t>(c.draws.front()), 5);
        EXPECT_EQ(rig.random.Bounds(), bounds) << label;
        std::vector<std::int64_t> waits;
        std::int64_t totalMs = 0;
        for (const DelayEvent& delay : rig.platform.Delays()) {
            waits.push_back(delay.durationMs);
            totalMs += delay.durationMs;
        }
        EXPECT_EQ(waits, c.waitsMs) << label;
        EXPECT_EQ(rig.platform.NowMs(), totalMs) << label;
        // The last pause showed every dot.
        ASSERT_FALSE(loadingRows.empty()) << label;
        EXPECT_EQ(loadingRows.back(), "Loading" + c.dots) << label;
        // Then the greeting, in white, on a cleared screen.
        EXPECT_EQ(rig.console.screen().Text(), "Ahoj ja som Bubor a ty?\nTvoje meno:") << label;
        EXPECT_EQ(rig.console.screen().At(1, 1).attribute.foreground, 15) << label;
        EXPECT_EQ(rig.console.screen().At(1, 2).attribute.foreground, 15) << label;
    }
}

TEST_F(LoadingPauseTest, WithoutDotsItLastsThreeHundredMilliseconds) {
    random.Add(0);
    LoadingPause(context);
    EXPECT_EQ(platform.NowMs(), 300);
    EXPECT_EQ(LastFrame().Text(), "\nLoading");
}

TEST_F(LoadingPauseTest, KeysTypedDuringThePauseWaitForTheNextRead) {
    random.Add(2);
    random.Add(3);
    random.Add(4);
    platform.At(150).Type("Ja");
    platform.At(650).Type("no");
    platform.At(900).Enter();
    LoadingPause(context);
    EXPECT_EQ(platform.NowMs(), 1000);
    EXPECT_EQ(console.ReadLine(), "Jano");
}

class ReplayQuestionTest : public GameRigTest {
protected:
    ReplayQuestionTest() {
        context.settings.topRowBackground = 2;
        context.settings.topRowTextColor = 14;
    }

    // The item rows on the blue bar.
    static std::vector<int> BarRows(const Screen& screen) {
        std::vector<int> rows;
        for (int row = 3; row <= 4; ++row) {
            if (screen.At(1, row).attribute.background == 1) {
                rows.push_back(row);
            }
        }
        return rows;
    }
};

TEST_F(ReplayQuestionTest, AsksWithAnoHighlightedInTheTitleTextColour) {
    console.Write("the end of the last game");
    Later().Enter();
    RunProgram([&] { ReplayQuestion(context, 7); });

    const Screen& asking = LastFrame();
    EXPECT_EQ(asking.Text(), Rows({At(33, "Hrame odznova?"), "", "  Ano", "  Nie"}));
    EXPECT_EQ(asking.At(33, 1).attribute, (Attribute{14, 2, false}));
    for (int column = 1; column <= 7; ++column) {
        EXPECT_EQ(asking.At(column, 3).attribute, (Attribute{14, 1, false})) << "column=" << column;
        EXPECT_EQ(asking.At(column, 4).attribute, (Attribute{14, 0, false})) << "column=" << column;
    }
    EXPECT_EQ(asking.At(8, 3).attribute.background, 0);
}

TEST(ScreensOnBlackTest, ReplayAndRulesClearOnBlackWhateverTheBackgroundBefore) {
    struct Case {
        const char* name;
        void (*show)(GameContext&);
        int lastDrawnRow;
    };
    const Case cases[] = {
        {"replay", [](GameContext& game) { ReplayQuestion(game, 3); }, 4},
        {"rules", HowItWorks, 13},
    };
    for (const Case& c : cases) {
        GameRig rig;
        rig.context.settings.sound = kSettingOff;
        // What a screen before may leave: a coloured background.
        rig.console.SetBackground(5);
        rig.console.ClearScreen();
        rig.platform.At(100).Enter();

        RunProgram([&] { c.show(rig.context); });
        ASSERT_FALSE(rig.frames.empty()) << "screen=" << c.name;
        for (int row = c.lastDrawnRow + 1; row <= 25; ++row) {
            for (int column = 1; column <= 80; ++column) {
                ASSERT_EQ(rig.frames.back().At(column, row).attribute.background, 0)
                    << "screen=" << c.name << " row=" << row << " column=" << column;
            }
        }
    }
}

TEST_F(ReplayQuestionTest, UpAndDownToggleEnterConfirmsOtherKeysAreIgnored) {
    struct Case {
        const char* keys;
        std::vector<KeyStroke> strokes;
        bool again;
    };
    constexpr KeyStroke kUp{72, true};
    constexpr KeyStroke kDown{80, true};
    const Case cases[] = {
        {"Enter", {}, true},
        {"Down", {kDown}, false},
        {"Up", {kUp}, false},
        {"Down Down", {kDown, kDown}, true},
        {"Up Down Up", {kUp, kDown, kUp}, false},
        {"H P Esc Left F1 Tab", {{72, false}, {80, false}, {27, false}, {75, true}, {59, true}, {9, false}}, true},
        {"Down then ignored keys", {kDown, {'n', false}, {80, false}, {77, true}}, false},
    };
    for (const Case& c : cases) {
        GameRig rig(random);
        std::int64_t atMs = 0;
        for (const KeyStroke& stroke : c.strokes) {
            rig.platform.At(atMs += 100);
            if (stroke.extended) {
                rig.platform.Press(static_cast<Scan>(stroke.code));
            } else {
                rig.platform.Press(stroke.code);
            }
        }
        rig.platform.At(atMs + 100).Enter();

        bool returned = false;
        const ProgramOutcome outcome = RunProgram([&] {
            ReplayQuestion(rig.context, 3);
            returned = true;
        });
        EXPECT_EQ(outcome.status, 0) << "keys=" << c.keys;
        EXPECT_EQ(returned, c.again) << "keys=" << c.keys;
        ASSERT_FALSE(rig.frames.empty()) << "keys=" << c.keys;
        EXPECT_EQ(BarRows(rig.frames.back()), std::vector<int>{c.again ? 3 : 4}) << "keys=" << c.keys;
        if (!c.again) {
            EXPECT_EQ(rig.console.screen().Text(), "") << "keys=" << c.keys;
            EXPECT_EQ(rig.console.screen().At(1, 1).attribute.background, 0) << "keys=" << c.keys;
        }
    }
}

TEST_F(ReplayQuestionTest, AfterTheLastLevelTheProgramEndsWithoutAsking) {
    struct Case {
        int reachedLevel;
        bool asks;
    };
    const Case cases[] = {{15, false}, {14, true}, {1, true}};
    for (const Case& c : cases) {
        GameRig rig(random);
        rig.console.Write("Sieň slávy");
        rig.platform.Press(Scan::Down).Enter();  // typed ahead

        const ProgramOutcome outcome = RunProgram([&] { ReplayQuestion(rig.context, c.reachedLevel); });
        EXPECT_EQ(outcome.status, 0) << "level=" << c.reachedLevel;
        EXPECT_EQ(rig.console.screen().Text(), "") << "level=" << c.reachedLevel;
        // Asking read the keys; not asking left them.
        EXPECT_EQ(rig.console.KeyPressed(), !c.asks) << "level=" << c.reachedLevel;
    }
}

}  // namespace
}  // namespace kvizomat::game
