// The audience on the test double: the ranges of every level band and
// correct letter, drawn at their least and their most, the sum of 100, the
// bars, the column the numbers line up in, the two-option view after a
// fifty-fifty, and a question whose correct text names no option.
#include "game/audience.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/console/test_double/fake_platform.h"
#include "tests/game/game_rig.h"

namespace kvizomat::game {
namespace {

using namespace kvizomat::testing;

std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

int Columns(const std::string& utf8) {
    int count = 0;
    for (const char byte : utf8) {
        count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

// The percentage shown on a row of the box: the number before its "%".
int PercentOn(const Screen& screen, int row) {
    const std::string text = screen.RowText(row);
    const std::size_t percent = text.find('%');
    if (percent == std::string::npos) {
        return -1;
    }
    const std::size_t space = text.rfind(' ', percent);
    return std::stoi(text.substr(space + 1, percent - space - 1));
}

// A question whose correct text is the option of the given letter.
Question QuestionCorrectAt(char letter) {
    Question question = SampleQuestion();
    const std::string texts[] = {question.optionA, question.optionB, question.optionC, question.optionD};
    question.correctText = question.revealText = texts[letter - 'A'];
    return question;
}

struct Shown {
    std::vector<int> percents;  // rows 3 to 6; -1 where none is shown
};

Shown RunAudience(int level, const Question& question, std::vector<int> draws, const std::string& removedFirst = "",
                  const std::string& removedSecond = "") {
    ScriptedRandom random(std::move(draws));
    GameRig rig(random);
    rig.ShowQuestion(question);
    rig.context.state.level = level;
    if (!removedFirst.empty()) {
        rig.context.state.fiftyFiftyUsed = true;
        rig.context.state.removedOptionNames = {removedFirst, removedSecond};
    }
    AskAudience(rig.context);
    EXPECT_TRUE(random.Done()) << "level=" << level;
    Shown shown;
    for (int row = 3; row <= 6; ++row) {
        shown.percents.push_back(PercentOn(rig.screen(), row));
    }
    return shown;
}

struct Range {
    int least;
    int most;
};

TEST(AskAudience, EachBandAndCorrectLetterDrawsInItsRangesAndTheFourAddUpToOneHundred) {
    struct Case {
        int level;
        char correct;
        Range a, b, c;  // D takes the rest
    };
    const Case cases[] = {
        {1, 'A', {50, 69}, {0, 9}, {0, 9}},   {3, 'A', {50, 69}, {0, 9}, {0, 9}},
        {3, 'B', {0, 9}, {50, 69}, {0, 9}},   {3, 'C', {0, 9}, {0, 9}, {50, 69}},
        {3, 'D', {0, 9}, {0, 9}, {0, 9}},     {5, 'C', {0, 9}, {0, 9}, {50, 69}},
        {6, 'B', {0, 14}, {30, 59}, {0, 14}}, {8, 'A', {30, 59}, {0, 14}, {0, 14}},
        {8, 'B', {0, 14}, {30, 59}, {0, 14}}, {8, 'C', {0, 14}, {0, 14}, {30, 59}},
        {8, 'D', {0, 19}, {0, 19}, {0, 19}},  {10, 'D', {0, 19}, {0, 19}, {0, 19}},
        {11, 'A', {0, 29}, {0, 29}, {0, 29}}, {13, 'A', {0, 29}, {0, 29}, {0, 29}},
        {13, 'B', {0, 29}, {0, 29}, {0, 29}}, {13, 'C', {0, 29}, {0, 29}, {0, 29}},
        {13, 'D', {0, 29}, {0, 29}, {0, 29}}, {15, 'B', {0, 29}, {0, 29}, {0, 29}},
    };
    for (const Case& c : cases) {
        const Question question = QuestionCorrectAt(c.correct);
        const Shown least = RunAudience(c.level, question, {0, 0, 0});
        const Shown most =
            RunAudience(c.level, question, {c.a.most - c.a.least, c.b.most - c.b.least, c.c.most - c.c.least});
        const std::vector<int> expectedLeast = {c.a.least, c.b.least, c.c.least,
                                                100 - c.a.least - c.b.least - c.c.least};
        const std::vector<int> expectedMost = {c.a.most, c.b.most, c.c.most, 100 - c.a.most - c.b.most - c.c.most};
        EXPECT_EQ(least.percents, expectedLeast) << "level=" << c.level << " correct=" << c.correct;
        EXPECT_EQ(most.percents, expectedMost) << "level=" << c.level << " correct=" << c.correct;
        // A draw one past the range is refused by the scripted source, so
        // each bound is exactly the range.
        const Range ranges[] = {c.a, c.b, c.c};
        for (int option = 0; option < 3; ++option) {
            std::vector<int> past = {0, 0, 0};
            past[static_cast<std::size_t>(option)] = ranges[option].most - ranges[option].least + 1;
            EXPECT_THROW(RunAudience(c.level, question, past), std::out_of_range)
                << "level=" << c.level << " correct=" << c.correct << " option=" << option;
        }
    }
}

TEST(AskAudience, OverManySeededDrawsTheFourAlwaysAddUpToOneHundredAndDNeverFallsBelowThirteen) {
    SeededRandom random;
    GameRig rig(random);
    rig.ShowQuestion(SampleQuestion());
    for (int run = 0; run < 300; ++run) {
        rig.context.state.level = 1 + run % 15;
        rig.context.state.audienceBarEnd = 0;
        rig.platform.SetTimeOfDayHundredths(run * 13);
        AskAudience(rig.context);
        int sum = 0;
        for (int row = 3; row <= 6; ++row) {
            sum += PercentOn(rig.screen(), row);
        }
        EXPECT_EQ(sum, 100) << "run=" << run;
        EXPECT_GE(PercentOn(rig.screen(), 6), 13) << "run=" << run;
    }
}

TEST(AskAudience, TheLastOfEqualOptionsIsTheCorrectLetter) {
    Question question = SampleQuestion();
    question.optionA = question.optionC = question.correctText = question.revealText = "Ano";
    // Level 3: C, not A, leads with 50 to 69.
    EXPECT_EQ(RunAudience(3, question, {9, 9, 19}).percents, (std::vector<int>{9, 9, 69, 13}));
}

TEST(AskAudience, ACorrectTextThatNamesNoOptionLeavesTheAudienceWithoutALead) {
    Question question = SampleQuestion();
    question.correctText = question.revealText = "Kosice";
    for (const int level : {3, 8, 13}) {
        EXPECT_EQ(RunAudience(level, question, {29, 0, 29}).percents, (std::vector<int>{29, 0, 29, 42}))
            << "level=" << level;
        EXPECT_THROW(RunAudience(level, question, {30, 0, 0}), std::out_of_range) << "level=" << level;
        // After a fifty-fifty the first option left draws 40 to 49.
        EXPECT_EQ(RunAudience(level, question, {9}, "alfa", "gama").percents, (std::vector<int>{49, 51, -1, -1}))
            << "level=" << level;
    }
}

TEST(AskAudience, TheBoxAndTheColoursOfTheFourOptionView) {
    ScriptedRandom random({0, 19, 9});
    GameRig rig(random);
    rig.ShowQuestion(QuestionCorrectAt('B'));
    rig.context.state.level = 3;
    rig.context.state.lifelinesUsed = 12;
    AskAudience(rig.context);
    const Screen& screen = rig.screen();
    EXPECT_EQ(RegionText(screen, 2, 1, 52), "╔" + Repeat("═", 20) + "Publikum:" + Repeat("═", 21) + "╗");
    EXPECT_EQ(RegionText(screen, 7, 1, 52), "╚" + Repeat("═", 50) + "╝");
    for (int row = 2; row <= 7; ++row) {
        EXPECT_EQ(screen.At(1, row).attribute, (Attribute{3, 0, false})) << "row=" << row;
        EXPECT_EQ(screen.At(52, row).attribute, (Attribute{3, 0, false})) << "row=" << row;
    }
    // A 0, B 69, C 9, D 22: the numbers one space after B's bar of 23.
    const std::string rows[] = {
        "A: " + std::string(23, ' ') + " 0%",
        "B: " + Repeat("░", 10) + Repeat("▒", 10) + Repeat("▓", 3) + " 69%",
        "C: " + Repeat("░", 3) + std::string(20, ' ') + " 9%",
        "D: " + Repeat("░", 7) + std::string(16, ' ') + " 22%",
    };
    for (int row = 3; row <= 6; ++row) {
        const std::string& expected = rows[row - 3];
        const int width = Columns(expected);
        EXPECT_EQ(RegionText(screen, row, 1, 2), "║ ") << "row=" << row;
        EXPECT_EQ(RegionText(screen, row, 3, 2 + width), expected) << "row=" << row;
        EXPECT_EQ(RegionText(screen, row, 3 + width, 52), std::string(static_cast<std::size_t>(49 - width), ' ') + "║")
            << "row=" << row;
        EXPECT_EQ(screen.At(3, row).attribute, (Attribute{10, 0, false})) << "row=" << row;
    }
    EXPECT_EQ(rig.context.state.audienceBarEnd, 29);
    EXPECT_EQ(rig.console.CursorColumn(), 15);
    EXPECT_EQ(rig.console.CursorRow(), 13);
    EXPECT_EQ(rig.context.state.lifelinesUsed, 123);
    EXPECT_EQ(rig.context.state.questionLifelinesUsed, 3);
}

TEST(DrawAudienceBar, OneDigitPercentagesByThirdsLongerOnesOneShadePerFullThree) {
    struct Case {
        const char* percent;
        int light, medium, dark;
    };
    const Case cases[] = {
        {"0", 0, 0, 0},    {"1", 1, 0, 0},     {"3", 1, 0, 0},      {"4", 2, 0, 0},    {"6", 2, 0, 0},
        {"7", 3, 0, 0},    {"9", 3, 0, 0},     {"10", 3, 0, 0},     {"11", 3, 0, 0},   {"12", 4, 0, 0},
        {"30", 10, 0, 0},  {"31", 10, 0, 0},   {"33", 10, 1, 0},    {"60", 10, 10, 0}, {"62", 10, 10, 0},
        {"63", 10, 10, 1}, {"99", 10, 10, 13}, {"100", 10, 10, 13},
    };
    for (const Case& c : cases) {
        ScriptedRandom random;
        GameRig rig(random);
        rig.console.MoveCursor(6, 3);
        DrawAudienceBar(rig.context, c.percent);
        const std::string expected = Repeat("░", c.light) + Repeat("▒", c.medium) + Repeat("▓", c.dark);
        const int length = c.light + c.medium + c.dark;
        EXPECT_EQ(RegionText(rig.screen(), 3, 6, 5 + length), expected) << "percent=" << c.percent;
        EXPECT_EQ(rig.screen().At(6 + length, 3).glyph, ' ') << "percent=" << c.percent;
        EXPECT_EQ(rig.context.state.audienceBarEnd, 6 + length) << "percent=" << c.percent;
    }
}

TEST(DrawAudienceBar, TheBarEndOnlyEverMovesRight) {
    ScriptedRandom random;
    GameRig rig(random);
    rig.console.MoveCursor(6, 3);
    DrawAudienceBar(rig.context, "45");
    rig.console.MoveCursor(6, 4);
    DrawAudienceBar(rig.context, "5");
    EXPECT_EQ(rig.context.state.audienceBarEnd, 6 + 15);
}

TEST(AskAudience, EveryRemovedPairLeavesItsTwoOptionsInEitherOrder) {
    struct Case {
        const char* first;
        const char* second;
        std::array<int, 2> remaining;
    };
    const Case cases[] = {
        {"alfa", "beta", {2, 3}}, {"alfa", "gama", {1, 3}},  {"alfa", "delta", {1, 2}},
        {"beta", "gama", {0, 3}}, {"beta", "delta", {0, 2}}, {"gama", "delta", {0, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RemainingAfterRemoval({c.first, c.second}), c.remaining) << c.first << "," << c.second;
        EXPECT_EQ(RemainingAfterRemoval({c.second, c.first}), c.remaining) << c.second << "," << c.first;
    }
    EXPECT_EQ(RemainingAfterRemoval({"alfa", "alfa"}), std::nullopt);
    EXPECT_EQ(RemainingAfterRemoval({"", ""}), std::nullopt);
}

TEST(AskAudience, AfterAFiftyFiftyOnLevelThirteenTheSecondOptionWinsInCyanWithoutAlignment) {
    struct Case {
        int draw;
        int first;  // B's percentage
    };
    for (const Case c : {Case{0, 40}, Case{9, 49}}) {
        ScriptedRandom random({c.draw});
        GameRig rig(random);
        rig.ShowQuestion(QuestionCorrectAt('B'));
        rig.context.state.level = 13;
        rig.context.state.fiftyFiftyUsed = true;
        rig.context.state.removedOptionNames = {"gama", "alfa"};
        AskAudience(rig.context);
        const int second = 100 - c.first;
        const int firstBar = c.first / 3;
        const int secondBar = second / 3;
        const std::string firstRow =
            "B: " + Repeat("░", 10) + Repeat("▒", firstBar - 10) + " " + std::to_string(c.first) + "%";
        const std::string secondRow = "D: " + Repeat("░", 10) + Repeat("▒", std::min(secondBar, 20) - 10) +
                                      Repeat("▓", std::max(secondBar - 20, 0)) + " " + std::to_string(second) + "%";
        EXPECT_EQ(RegionText(rig.screen(), 3, 3, 2 + Columns(firstRow)), firstRow) << "draw=" << c.draw;
        EXPECT_EQ(RegionText(rig.screen(), 4, 3, 2 + Columns(secondRow)), secondRow) << "draw=" << c.draw;
        EXPECT_EQ(RegionText(rig.screen(), 5, 2, 51), std::string(50, ' ')) << "draw=" << c.draw;
        EXPECT_EQ(RegionText(rig.screen(), 6, 2, 51), std::string(50, ' ')) << "draw=" << c.draw;
        EXPECT_EQ(rig.screen().At(3, 3).attribute, (Attribute{3, 0, false})) << "draw=" << c.draw;
        EXPECT_EQ(rig.screen().At(3, 4).attribute, (Attribute{3, 0, false})) << "draw=" << c.draw;
        EXPECT_TRUE(random.Done());
    }
    // The draw is below 10: on level 13 the first option never reaches 50.
    EXPECT_THROW(RunAudience(13, QuestionCorrectAt('B'), {10}, "gama", "alfa"), std::out_of_range);
}

TEST(AskAudience, AfterAFiftyFiftyBelowLevelElevenTheFirstOptionLeftDrawsWithItsOwnPair) {
    struct Case {
        int level;
        char correct;
        const char* removedFirst;
        const char* removedSecond;
        int draw;
        std::vector<int> percents;  // rows 3 to 6
    };
    const Case cases[] = {
        {3, 'B', "alfa", "gama", 19, {69, 31, -1, -1}},   // B correct: (20, 50)
        {3, 'D', "alfa", "gama", 9, {9, 91, -1, -1}},     // B wrong: (10, 0)
        {8, 'A', "gama", "delta", 29, {59, 41, -1, -1}},  // A correct: (30, 30)
        {8, 'D', "delta", "beta", 19, {19, 81, -1, -1}},  // A with D correct: (20, 0)
        {8, 'C', "alfa", "delta", 14, {14, 86, -1, -1}},  // B wrong: (15, 0)
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            RunAudience(c.level, QuestionCorrectAt(c.correct), {c.draw}, c.removedFirst, c.removedSecond).percents,
            c.percents)
            << "level=" << c.level << " correct=" << c.correct;
        EXPECT_THROW(RunAudience(c.level, QuestionCorrectAt(c.correct), {c.draw + 1}, c.removedFirst, c.removedSecond),
                     std::out_of_range)
            << "level=" << c.level << " correct=" << c.correct;
    }
}

}  // namespace
}  // namespace kvizomat::game
