// The F1 handler on the test double: every cell of the dispatch as the
// player reaches it, what the screen looks like before and after, the
// refusal when nothing is left, and the unlimited mode over two questions.
#include "game/lifelines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/console/program_end.h"
#include "common/console/test_double/fake_platform.h"
#include "game/level.h"
#include "game/question_screen.h"
#include "tests/game/game_rig.h"

namespace kvizomat::game {
namespace {

using namespace kvizomat::testing;

// The item text of a menu row, without its padding.
std::string MenuItemOn(const Screen& frame, int row) {
    std::string item = RegionText(frame, row, 1, 23);
    return item.substr(0, item.find_last_not_of(' ') + 1);
}

enum class Ran { Nothing, FiftyFifty, Phone, Audience };

// A question screen in the normal mode, the rows below the prompt filled so
// that what the lifelines blank shows.
struct ChooseRun {
    explicit ChooseRun(int lifelinesUsed, int questionLifelinesUsed = 0) {
        rig.context.state.lifelinesUsed = lifelinesUsed;
        rig.context.state.questionLifelinesUsed = questionLifelinesUsed;
        rig.ShowQuestion(SampleQuestion());
        FillBelowPrompt();
    }

    void FillBelowPrompt() {
        for (int row = 14; row <= 20; ++row) {
            rig.console.MoveCursor(1, row);
            rig.console.Write(std::string(60, '#'));
        }
        rig.console.MoveCursor(15, 13);
    }

    // Runs ChooseLifeline with arrow keys ('U', 'D') then Enter; Ctrl+Q
    // follows for the fifty-fifty's own read, should it run.
    void Choose(const std::string& arrows) {
        for (const char arrow : arrows) {
            rig.PressAfterWait(arrow == 'U' ? Scan::Up : Scan::Down);
        }
        rig.PressAfterWait(kKeyEnter);
        rig.PressAfterWait(kKeyCtrlQ);
        firstFrame = rig.frames.size();
        ChooseLifeline(rig.context);
    }

    Ran WhatRan() const {
        if (rig.context.state.fiftyFiftyUsed) {
            return Ran::FiftyFifty;
        }
        const std::string boxTop = rig.screen().RowText(2);
        if (boxTop.find("Bubor:") != std::string::npos) {
            return Ran::Phone;
        }
        return boxTop.find("Publikum:") != std::string::npos ? Ran::Audience : Ran::Nothing;
    }

    // The screen while the menu waited for its first key.
    const Screen& MenuFrame() const { return rig.frames.at(firstFrame); }

    SeededRandom random{7};
    GameRig rig{random};
    std::size_t firstFrame = 0;
};

TEST(ChooseLifeline, EveryMenuRowRunsItsLifelineAndMovesTheRecord) {
    struct Case {
        int state;
        std::string arrows;
        Ran ran;
        int lifelinesUsedAfter;
    };
    const Case cases[] = {
        {0, "", Ran::FiftyFifty, 1}, {0, "D", Ran::Phone, 2},      {0, "DD", Ran::Audience, 3},
        {0, "U", Ran::Nothing, 0},   {1, "", Ran::Phone, 12},      {1, "D", Ran::Audience, 13},
        {1, "U", Ran::Nothing, 1},   {2, "", Ran::FiftyFifty, 12}, {2, "D", Ran::Audience, 23},
        {2, "U", Ran::Nothing, 2},   {3, "", Ran::FiftyFifty, 13}, {3, "D", Ran::Phone, 23},
        {3, "U", Ran::Nothing, 3},   {12, "", Ran::Audience, 123}, {12, "U", Ran::Nothing, 12},
        {13, "", Ran::Phone, 123},   {13, "U", Ran::Nothing, 13},  {23, "", Ran::FiftyFifty, 123},
        {23, "U", Ran::Nothing, 23},
    };
    for (const Case& c : cases) {
        ChooseRun run(c.state);
        run.Choose(c.arrows);
        EXPECT_EQ(run.WhatRan(), c.ran) << "state=" << c.state << " arrows=" << c.arrows;
        EXPECT_EQ(run.rig.context.state.lifelinesUsed, c.lifelinesUsedAfter)
            << "state=" << c.state << " arrows=" << c.arrows;
        // Only the fifty-fifty reads a key of its own.
        EXPECT_EQ(run.rig.platform.ScriptDone(), c.ran == Ran::FiftyFifty)
            << "state=" << c.state << " arrows=" << c.arrows;
    }
}

TEST(ChooseLifeline, ThePromptShowsWhileTheMenuIsOpenAndTheScreenIsTidiedAfter) {
    ChooseRun run(0);
    run.Choose("U");
    const Screen& menu = run.MenuFrame();
    EXPECT_EQ(menu.RowText(1), std::string(28, ' ') + "Aky zolik si vyberies?");
    EXPECT_EQ(RegionText(menu, 16, 1, 46), "50:50" + std::string(41, ' '));
    // Rows 14 and 15 keep what they held until the menu is gone.
    EXPECT_EQ(menu.RowText(14), std::string(60, '#'));

    const Screen& after = run.rig.screen();
    EXPECT_EQ(after.RowText(1), std::string(26, ' ') + "Kvizomat 2001  Version 1.9");
    for (int row = 14; row <= 20; ++row) {
        EXPECT_EQ(RegionText(after, row, 1, 46), std::string(46, ' ')) << "row=" << row;
        EXPECT_EQ(RegionText(after, row, 47, 60), std::string(14, '#')) << "row=" << row;
        EXPECT_EQ(after.At(1, row).attribute.background, 0) << "row=" << row;
    }
    EXPECT_EQ(run.rig.console.CursorColumn(), 15);
    EXPECT_EQ(run.rig.console.CursorRow(), 13);
    // The question and the prompt are untouched.
    EXPECT_EQ(after.RowText(10), "A: Praha           B: Bratislava");
    EXPECT_EQ(after.RowText(13), "Tvoja odpoved:");
}

TEST(ChooseLifeline, WithAllThreeUsedOnlyEnterEndsTheRefusal) {
    struct Case {
        bool withDiacritics;
        std::string refusal;
    };
    const Case cases[] = {
        {false, "Ty uz zolik pouzit nemozes! <ENTER>"},
        {true, "Ty už žolík použiť nemôžeš! <ENTER>"},
    };
    for (const Case& c : cases) {
        ChooseRun run(123);
        run.rig.context.settings.diacritics = c.withDiacritics ? kSettingOn : kSettingOff;
        run.rig.PressAfterWait('a')
            .PressAfterWait(Scan::F1)
            .PressAfterWait(kKeyEscape)
            .PressAfterWait(Scan::Down)
            .PressAfterWait(kKeyEnter);
        ChooseLifeline(run.rig.context);
        EXPECT_TRUE(run.rig.platform.ScriptDone()) << "diacritics=" << c.withDiacritics;
        EXPECT_EQ(run.rig.context.state.lastKey, (KeyStroke{kKeyEnter, false}));
        // Every key read showed the refusal, with the cursor on the prompt.
        ASSERT_EQ(run.rig.frames.size(), 5u);
        for (const Screen& frame : run.rig.frames) {
            EXPECT_EQ(frame.RowText(1), std::string(22, ' ') + c.refusal) << "diacritics=" << c.withDiacritics;
            EXPECT_EQ(frame.CursorScreenColumn(), 15);
            EXPECT_EQ(frame.CursorScreenRow(), 13);
        }
        // No menu was drawn and nothing was blanked.
        for (int row = 14; row <= 20; ++row) {
            EXPECT_EQ(run.rig.screen().RowText(row), std::string(60, '#')) << "row=" << row;
        }
        EXPECT_EQ(run.rig.screen().RowText(1), std::string(26, ' ') + "Kvizomat 2001  Version 1.9");
        EXPECT_EQ(run.rig.context.state.lifelinesUsed, 123);
    }
}

TEST(ChooseLifeline, TheUnlimitedModeOffersAllThreeOnEveryQuestionAndEachOnce) {
    struct Case {
        bool unlimited;
        bool secondQuestionOffersFiftyFifty;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        ChooseRun run(0);
        GameState& state = run.rig.context.state;
        state.unlimitedLifelines = c.unlimited;
        // First question: all three, each the first item of its menu.
        run.Choose("");
        EXPECT_EQ(run.WhatRan(), Ran::FiftyFifty) << "unlimited=" << c.unlimited;
        run.Choose("");
        EXPECT_EQ(MenuItemOn(run.MenuFrame(), 16), "Zavolam Buborovi") << "unlimited=" << c.unlimited;
        run.Choose("");
        EXPECT_EQ(MenuItemOn(run.MenuFrame(), 16), "Publikum") << "unlimited=" << c.unlimited;
        EXPECT_EQ(state.lifelinesUsed, 123) << "unlimited=" << c.unlimited;
        EXPECT_EQ(state.questionLifelinesUsed, 123) << "unlimited=" << c.unlimited;
        // A fourth F1 on the same question is refused in both modes.
        run.rig.PressAfterWait(kKeyEnter);
        const std::size_t refusalFrame = run.rig.frames.size();
        ChooseLifeline(run.rig.context);
        EXPECT_NE(run.rig.frames.at(refusalFrame).RowText(1).find("<ENTER>"), std::string::npos);

        // Second question.
        AdvanceLevel(run.rig.context);
        run.rig.ShowQuestion(SampleQuestion());
        run.FillBelowPrompt();
        if (c.secondQuestionOffersFiftyFifty) {
            run.Choose("");
            EXPECT_EQ(MenuItemOn(run.MenuFrame(), 16), "50:50");
            EXPECT_EQ(run.WhatRan(), Ran::FiftyFifty);
            EXPECT_EQ(state.lifelinesUsed, 1);
            EXPECT_EQ(state.questionLifelinesUsed, 1);
        } else {
            run.rig.PressAfterWait(kKeyEnter);
            const std::size_t frame = run.rig.frames.size();
            ChooseLifeline(run.rig.context);
            EXPECT_EQ(run.rig.frames.at(frame).RowText(1).find("Ty uz zolik"), 22u);
            EXPECT_FALSE(state.fiftyFiftyUsed);
            EXPECT_EQ(state.lifelinesUsed, 123);
        }
    }
}

// The answer loop around F1: whatever the lifeline menu leads to, short of
// the fifty-fifty, the same question is asked again, with the title back and
// the cursor on the prompt, and F1 can be pressed again.
TEST(ChooseLifeline, AfterTheMenuTheAnswerLoopAsksTheSameQuestionAgain) {
    struct Case {
        const char* name;
        int lifelinesUsed;
        std::vector<KeyStroke> keys;  // after the first F1, before the answer
        std::vector<int> lifelineDraws;
        int lifelinesUsedAfter;
    };
    const KeyStroke up{static_cast<std::uint8_t>(Scan::Up), true};
    const KeyStroke down{static_cast<std::uint8_t>(Scan::Down), true};
    const KeyStroke f1{static_cast<std::uint8_t>(Scan::F1), true};
    const KeyStroke enter{kKeyEnter, false};
    const Case cases[] = {
        {"changed mind", 0, {up, enter}, {}, 0},
        {"refusal", 123, {{'x', false}, enter}, {}, 123},
        {"phone", 0, {down, enter}, {0, 0, 0, 0, 0, 0}, 2},
        {"audience", 1, {down, enter}, {0, 0, 0}, 13},
        {"phone, then F1 again for the audience", 0, {down, enter, f1, down, enter}, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 23},
    };
    for (const Case& c : cases) {
        ScriptedRandom random(c.lifelineDraws);
        random.Add(0);  // marking
        random.Add(0);  // praise
        GameRig rig(random);
        rig.context.question = SampleQuestion();
        rig.context.state.level = 3;
        rig.context.state.lifelinesUsed = c.lifelinesUsed;
        std::int64_t keyMs = 0;
        const auto later = [&](KeyStroke key) {
            rig.platform.At(keyMs += 100000);
            if (key.extended) {
                rig.platform.Press(static_cast<Scan>(key.code));
            } else {
                rig.platform.Press(key.code);
            }
        };
        later(f1);
        for (const KeyStroke key : c.keys) {
            later(key);
        }
        later({'b', false});
        const std::int64_t answerMs = keyMs;
        std::vector<std::pair<std::int64_t, Screen>> frames;
        rig.platform.OnPresent([&](const Screen& screen, std::int64_t nowMs) { frames.emplace_back(nowMs, screen); });
        ASSERT_EQ(RunProgram([&] { AskAnswer(rig.context); }).status, 0) << c.name;

        EXPECT_TRUE(rig.platform.ScriptDone()) << c.name;
        EXPECT_TRUE(random.Done()) << c.name;
        EXPECT_EQ(rig.context.state.lastKey, (KeyStroke{'b', false})) << c.name;
        EXPECT_FALSE(rig.context.state.gameOver) << c.name;
        EXPECT_EQ(rig.context.state.lifelinesUsed, c.lifelinesUsedAfter) << c.name;
        EXPECT_EQ(rig.screen().RowText(12), "Vyznacime tvoje B") << c.name;
        // The screen the answer key was waited for.
        const Screen* waiting = nullptr;
        for (const auto& [timeMs, screen] : frames) {
            if (timeMs < answerMs) {
                waiting = &screen;
            }
        }
        ASSERT_NE(waiting, nullptr) << c.name;
        EXPECT_EQ(waiting->RowText(1), std::string(26, ' ') + "Kvizomat 2001  Version 1.9") << c.name;
        EXPECT_EQ(waiting->CursorScreenColumn(), 15) << c.name;
        EXPECT_EQ(waiting->CursorScreenRow(), 13) << c.name;
        EXPECT_EQ(waiting->RowText(12), "") << c.name;
        for (int row = 14; row <= 20; ++row) {
            EXPECT_EQ(waiting->RowText(row), "") << c.name << " row=" << row;
        }
        EXPECT_EQ(waiting->RowText(25), "") << c.name;
        EXPECT_EQ(waiting->RowText(10), "A: Praha           B: Bratislava") << c.name;
    }
}

}  // namespace
}  // namespace kvizomat::game
