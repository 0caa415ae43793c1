// The fifty-fifty on the test double: the draw over many seeded runs and
// its retries, a question with too few wrong options, the blanking of every
// removed pair and of long options, the keys its read takes, and what it
// leaves for the phone and the audience.
#include "game/fifty_fifty.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/console/test_double/fake_platform.h"
#include "tests/game/game_rig.h"

namespace kvizomat::game {
namespace {

using namespace kvizomat::testing;

Question QuestionCorrectAt(int index) {
    Question question = SampleQuestion();
    const std::string texts[] = {question.optionA, question.optionB, question.optionC, question.optionD};
    question.correctText = question.revealText = texts[index];
    return question;
}

TEST(FiftyFiftyDraw, OverManySeededDrawsEveryWrongPairComesEquallyOftenAndTheCorrectNever) {
    constexpr int kDraws = 6000;
    for (int correct = 0; correct < 4; ++correct) {
        SeededRandom random;
        GameRig rig(random);
        rig.context.question = QuestionCorrectAt(correct);
        std::map<std::set<int>, int> pairs;
        for (int draw = 0; draw < kDraws; ++draw) {
            rig.platform.SetTimeOfDayHundredths(draw * 11);
            const auto removed = DrawRemovedOptions(rig.context);
            ASSERT_TRUE(removed.has_value()) << "correct=" << correct;
            ASSERT_NE((*removed)[0], (*removed)[1]) << "correct=" << correct;
            ++pairs[{(*removed)[0], (*removed)[1]}];
        }
        ASSERT_EQ(pairs.size(), 3u) << "correct=" << correct;
        for (const auto& [pair, count] : pairs) {
            EXPECT_EQ(pair.count(correct), 0u) << "correct=" << correct;
            EXPECT_NEAR(count, kDraws / 3.0, kDraws / 3.0 * 0.08) << "correct=" << correct;
        }
    }
}

TEST(FiftyFiftyDraw, AttemptsRepeatUntilTwoDifferentWrongOptionsFromOneReseed) {
    struct Case {
        const char* name;
        std::vector<int> draws;
        std::array<int, 2> removed;
    };
    // B is correct.
    const Case cases[] = {
        {"first attempt good", {0, 2}, {0, 2}},
        {"draw order kept", {3, 0}, {3, 0}},
        {"the same option twice, then the correct one", {2, 2, 1, 3, 3, 2}, {3, 2}},
        {"the correct one first", {1, 0, 0, 3}, {0, 3}},
    };
    for (const Case& c : cases) {
        ScriptedRandom random(c.draws);
        GameRig rig(random);
        rig.context.question = SampleQuestion();
        EXPECT_EQ(DrawRemovedOptions(rig.context), c.removed) << c.name;
        EXPECT_TRUE(random.Done()) << c.name;
        EXPECT_EQ(random.Seeds().size(), 1u) << c.name;
    }
}

TEST(FiftyFiftyDraw, TwoOptionsWithTheSameWrongTextAreNoPair) {
    ScriptedRandom random({0, 2, 0, 3});
    GameRig rig(random);
    rig.context.question = {"?", "Ano", "Nie", "Ano", "Mozno", "Nie", "Nie"};
    EXPECT_EQ(DrawRemovedOptions(rig.context), (std::array<int, 2>{0, 3}));
    EXPECT_TRUE(random.Done());
}

TEST(FiftyFifty, AQuestionWithFewerThanTwoDifferentWrongTextsIsRefusedAndTheLifelineKept) {
    const Question questions[] = {
        {"?", "Ano", "Ano", "Ano", "Nie", "Nie", "Nie"},
        {"?", "Ano", "Ano", "Ano", "Ano", "Ano", "Ano"},
        {"?", "Nie", "Ano", "Nie", "Nie", "Ano", "Ano"},
    };
    for (const Question& question : questions) {
        ScriptedRandom random;  // any draw would fail the test
        GameRig rig(random);
        rig.ShowQuestion(question);
        rig.context.state.lifelinesUsed = 2;
        rig.PressAfterWait('a').PressAfterWait(kKeyCtrlQ).PressAfterWait(kKeyEnter);
        FiftyFifty(rig.context);
        EXPECT_TRUE(rig.platform.ScriptDone()) << question.optionA << question.optionD;
        EXPECT_EQ(rig.LastFrame().RowText(1), std::string(26, ' ') + "Tu 50:50 nepomoze! <ENTER>");
        EXPECT_EQ(rig.context.state.lifelinesUsed, 2);
        EXPECT_EQ(rig.context.state.questionLifelinesUsed, 0);
        EXPECT_FALSE(rig.context.state.fiftyFiftyUsed);
        EXPECT_FALSE(rig.context.state.fiftyFiftyAnswered);
        // The options all stay, so the answer loop asks again as usual.
        EXPECT_EQ(rig.screen().RowText(10).substr(0, 6), "A: " + question.optionA);
        EXPECT_EQ(RegionText(rig.screen(), 11, 20, 22), "D: ");
    }
}

// Runs the fifty-fifty with a scripted draw and a read that ends on Ctrl+Q.
struct RemovalRun {
    RemovalRun(const Question& question, std::vector<int> draws) : random(std::move(draws)) {
        rig.ShowQuestion(question);
        rig.PressAfterWait(kKeyCtrlQ);
        FiftyFifty(rig.context);
    }
    ScriptedRandom random;
    GameRig rig{random};
};

TEST(FiftyFifty, EveryRemovedPairVanishesAndTheOtherTwoStay) {
    struct Case {
        Question question;
        std::array<int, 2> removed;
        std::string row10;
        std::string row11;
    };
    const Case cases[] = {
        {QuestionCorrectAt(2), {0, 1}, "", "C: Viedne          D: Budapest"},
        {QuestionCorrectAt(0), {1, 2}, "A: Praha", "                   D: Budapest"},
        {QuestionCorrectAt(0), {3, 2}, "A: Praha           B: Bratislava", ""},
        {QuestionCorrectAt(1), {0, 3}, "                   B: Bratislava", "C: Viedne"},
        {QuestionCorrectAt(1), {2, 0}, "                   B: Bratislava", "                   D: Budapest"},
        {QuestionCorrectAt(0), {3, 1}, "A: Praha", "C: Viedne"},
    };
    for (const Case& c : cases) {
        RemovalRun run(c.question, {c.removed[0], c.removed[1]});
        EXPECT_EQ(run.rig.screen().RowText(10), c.row10) << "removed=" << c.removed[0] << c.removed[1];
        EXPECT_EQ(run.rig.screen().RowText(11), c.row11) << "removed=" << c.removed[0] << c.removed[1];
    }
}

TEST(FiftyFifty, LongRemovedOptionsVanishWholeAndNeverLessThanTheirPlaces) {
    const std::string longText(25, 'x');
    const std::string otherLongText(25, 'z');
    struct Case {
        const char* name;
        Question question;
        std::array<int, 2> removed;
        std::string row10;
        std::string row11;
    };
    const Case cases[] = {
        // 25 characters from column 23 end at column 47.
        {"long B and D removed",
         {"?", "Ano", longText, "Nie", otherLongText, "Ano", "Ano"},
         {1, 3},
         "A: Ano",
         "C: Nie"},
        // A long A runs on past column 19; what B did not cover goes too.
        {"long A and C removed",
         {"?", longText, "Nie", otherLongText, "Ano", "Ano", "Ano"},
         {0, 2},
         "                   B: Nie",
         "                   D: Ano"},
        {"long A removed, long B stays",
         {"?", longText, std::string(25, 'y'), "Nie", "Ano", "Ano", "Ano"},
         {0, 2},
         "                   B: " + std::string(25, 'y'),
         "                   D: Ano"},
    };
    for (const Case& c : cases) {
        RemovalRun run(c.question, {c.removed[0], c.removed[1]});
        EXPECT_EQ(run.rig.screen().RowText(10), c.row10) << c.name;
        EXPECT_EQ(run.rig.screen().RowText(11), c.row11) << c.name;
    }
}

TEST(FiftyFifty, TheBlanksCoverAtLeastNineteenAndTwentyTwoColumns) {
    ScriptedRandom random;
    GameRig rig(random);
    const Question question = {"?", "a", "b", "c", "d", "a", "a"};
    const std::vector<BlankSpan> leftAndRight = {{10, 20, 41}, {11, 1, 19}};
    EXPECT_EQ(RemovalBlanks(question, {1, 2}), leftAndRight);
    const Question longRight = {"?", "a", std::string(25, 'b'), "c", "d", "a", "a"};
    const std::vector<BlankSpan> wide = {{10, 20, 47}, {11, 1, 19}};
    EXPECT_EQ(RemovalBlanks(longRight, {1, 2}), wide);
    // Nothing past column 55, where the information column's line stands.
    const Question overlong = {"?", "a", std::string(60, 'b'), "c", "d", "a", "a"};
    EXPECT_EQ(RemovalBlanks(overlong, {1, 2}).front(), (BlankSpan{10, 20, 55}));
}

TEST(FiftyFifty, RemovedAAndCLeaveOnlyBAndDAndTheCommandsToTheRead) {
    const std::vector<KeyStroke> ignored = {
        {'a', false},
        {'A', false},
        {'c', false},
        {'C', false},
        {'e', false},
        {kKeyEnter, false},
        {kKeyEscape, false},
        {59, false} /* plain ';', not F1 */,
        {static_cast<std::uint8_t>(Scan::Up), true},
        {static_cast<std::uint8_t>(Scan::F2), true},
        {kKeyCtrlQ, true},
    };
    for (const KeyStroke ending : {KeyStroke{kKeyCtrlQ, false}, KeyStroke{static_cast<std::uint8_t>(Scan::F1), true}}) {
        ScriptedRandom random({0, 2});
        GameRig rig(random);
        rig.ShowQuestion(QuestionCorrectAt(1));
        for (const KeyStroke key : ignored) {
            if (key.extended) {
                rig.PressAfterWait(static_cast<Scan>(key.code));
            } else {
                rig.PressAfterWait(key.code);
            }
        }
        if (ending.extended) {
            rig.PressAfterWait(Scan::F1);
        } else {
            rig.PressAfterWait(kKeyCtrlQ);
        }
        FiftyFifty(rig.context);
        EXPECT_TRUE(rig.platform.ScriptDone()) << "ending=" << int{ending.code};
        EXPECT_EQ(rig.context.state.lastKey, ending);
        // Nothing was marked: the options left keep their colour.
        EXPECT_EQ(rig.screen().At(20, 10).attribute.foreground, 7);
        EXPECT_EQ(rig.screen().RowText(12), "");
        // The read waited with the title back and the cursor on the prompt.
        for (const Screen& frame : rig.frames) {
            EXPECT_EQ(frame.RowText(1), std::string(26, ' ') + "Kvizomat 2001  Version 1.9");
            EXPECT_EQ(frame.CursorScreenColumn(), 15);
            EXPECT_EQ(frame.CursorScreenRow(), 13);
        }
    }
}

TEST(FiftyFifty, WhatItLeavesForThePhoneAndTheAudience) {
    struct Case {
        Question question;
        std::array<int, 2> removed;
        std::array<const char*, 2> names;
        const char* survivingWrong;
    };
    const Case cases[] = {
        {QuestionCorrectAt(1), {3, 0}, {"delta", "alfa"}, "Viedne"},
        {QuestionCorrectAt(1), {2, 3}, {"gama", "delta"}, "Praha"},
        {QuestionCorrectAt(0), {1, 2}, {"beta", "gama"}, "Budapest"},
        {QuestionCorrectAt(3), {2, 1}, {"gama", "beta"}, "Praha"},
    };
    for (const Case& c : cases) {
        RemovalRun run(c.question, {c.removed[0], c.removed[1]});
        const GameState& state = run.rig.context.state;
        const std::string texts[] = {c.question.optionA, c.question.optionB, c.question.optionC, c.question.optionD};
        EXPECT_EQ(state.removedOptions[0], texts[c.removed[0]]);
        EXPECT_EQ(state.removedOptions[1], texts[c.removed[1]]);
        EXPECT_EQ(state.removedOptionNames[0], c.names[0]);
        EXPECT_EQ(state.removedOptionNames[1], c.names[1]);
        EXPECT_EQ(state.survivingWrongOption, c.survivingWrong);
        EXPECT_TRUE(state.fiftyFiftyUsed);
        EXPECT_TRUE(state.fiftyFiftyAnswered);
        EXPECT_EQ(state.lifelinesUsed, 1);
        EXPECT_EQ(state.questionLifelinesUsed, 1);
    }
}

}  // namespace
}  // namespace kvizomat::game
