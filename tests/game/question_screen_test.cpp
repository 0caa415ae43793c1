// The answer input of the question screen on the test double: the options
// and the prompt on their paced timeline, keys typed ahead, the keys that
// count as an answer, the confirmation line, the reveal after a wrong answer,
// and the correct letter found by text.
#include "game/question_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/console/text.h"
#include "game/options.h"
#include "tests/game/game_rig.h"

namespace kvizomat::game {
namespace {

using namespace kvizomat::literals;
using namespace kvizomat::testing;

constexpr int kSlideStepMs = 15;

class QuestionScreenTest : public GamePlayTest {
protected:
    void SetUp() override {
        GamePlayTest::SetUp();
        context.settings.sound = kSettingOff;
        context.state.level = 3;
        context.question = {
            "Hlavne mesto Slovenska?", "Praha", "Bratislava", "Nitra", "Zilina", "Bratislava", "Bratislava"};
    }

    // The time the options and the prompt take to slide in at 15 ms a character.
    std::int64_t PromptDrawnAtMs() const {
        const Question& q = context.question;
        const std::size_t characters = q.optionA.size() + q.optionB.size() + q.optionC.size() + q.optionD.size() +
                                       4 * 3 + std::string_view("Tvoja odpoved:").size();
        return 5 * 1000 + static_cast<std::int64_t>(characters) * kSlideStepMs;
    }

    // Draws for the confirmation line and the praise or the message.
    void ScriptOutcomeDraws(int marking = 0, int message = 0) {
        random.Add(marking);
        random.Add(message);
    }
};

TEST_F(QuestionScreenTest, OptionsAndPromptSlideInASecondApartAndTheCursorWaitsAfterThePrompt) {
    std::optional<std::pair<int, int>> cursorAtRead;
    platform.OnPresent([&](const Screen& screen, std::int64_t nowMs) {
        if (nowMs == PromptDrawnAtMs() && !cursorAtRead) {
            cursorAtRead = {screen.CursorColumn(), screen.CursorRow()};
        }
    });
    platform.At(60000).Type("b");
    ScriptOutcomeDraws();
    ASSERT_EQ(RunProgram([&] { AskAnswer(context); }).status, 0);

    // 1000 ms, then "A: " and option A one character per step, and so on.
    std::vector<std::int64_t> expected;
    const Question& q = context.question;
    for (const std::string* option : {&q.optionA, &q.optionB, &q.optionC, &q.optionD}) {
        expected.push_back(1000);
        expected.insert(expected.end(), 3 + option->size(), kSlideStepMs);
    }
    expected.push_back(1000);
    expected.insert(expected.end(), 14, kSlideStepMs);
    ASSERT_GE(platform.Delays().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(platform.Delays()[i].durationMs, expected[i]) << "delay=" << i;
    }
    ASSERT_TRUE(cursorAtRead.has_value());
    EXPECT_EQ(*cursorAtRead, std::make_pair(15, 13));
    EXPECT_EQ(Region(10, 1, 32), "A: Praha           B: Bratislava");
    EXPECT_EQ(Region(11, 1, 28), "C: Nitra           D: Zilina");
    EXPECT_EQ(console.screen().RowText(13), "Tvoja odpoved:");
}

TEST_F(QuestionScreenTest, AnAnswerTypedDuringOptionCIsTakenAsSoonAsThePromptIsDrawn) {
    // Option C starts sliding in after three pauses and the two options before it.
    const std::int64_t optionCStartMs =
        3000 + static_cast<std::int64_t>(3 + context.question.optionA.size() + 3 + context.question.optionB.size()) *
                   kSlideStepMs;
    const std::int64_t typedAtMs = optionCStartMs + 2 * kSlideStepMs;
    platform.At(typedAtMs).Type("c").Type("kk");
    std::optional<std::int64_t> markedAtMs;
    std::string promptWhenMarked;
    platform.OnPresent([&](const Screen& screen, std::int64_t nowMs) {
        if (!markedAtMs && !screen.RowText(12).empty()) {
            markedAtMs = nowMs;
            promptWhenMarked = screen.RowText(13);
        }
    });
    ScriptOutcomeDraws();
    ASSERT_EQ(RunProgram([&] { AskAnswer(context); }).status, 0);

    ASSERT_TRUE(markedAtMs.has_value());
    EXPECT_EQ(*markedAtMs, PromptDrawnAtMs());
    EXPECT_EQ(promptWhenMarked, "Tvoja odpoved:");
    const auto marking = FirstDelayOf(3000);
    ASSERT_TRUE(marking.has_value());
    EXPECT_EQ(marking->startMs, PromptDrawnAtMs()) << "no wait for a key after the prompt";
    EXPECT_EQ(context.state.lastKey, (KeyStroke{'c', false}));
}

TEST_F(QuestionScreenTest, OnlyTheFourLettersCtrlQAndF1EndTheRead) {
    // F7 to F10 carry the scan codes of A to D and Alt+W that of Ctrl+Q.
    for (const Scan scan : {Scan::F7, Scan::F8, Scan::F9, Scan::F10}) {
        platform.Press(scan);
    }
    platform.Press(kKeyExtendedPrefix).Press(kKeyCtrlQ);
    platform.Type("eEx1 ").Press(kKeyEnter).Press(kKeyEscape).Press(kKeyBackspace);
    // The plain character with F1's code is an ordinary key.
    platform.Press(static_cast<std::uint8_t>(Scan::F1));
    platform.Type("d");
    ScriptOutcomeDraws();
    platform.Type("kk");  // the end screens after the wrong answer
    ASSERT_EQ(RunProgram([&] { JudgeAnswer(context); }).status, 0);

    EXPECT_EQ(context.state.lastKey, (KeyStroke{'d', false}));
    EXPECT_TRUE(context.state.gameOver);
    EXPECT_TRUE(platform.ScriptDone());
}

TEST_F(QuestionScreenTest, TheChosenOptionTurnsGreenAndTheConfirmationLineEndsWithItsCapitalLetter) {
    struct Case {
        const char* typed;
        int draw;
        std::int16_t diacritics;
        int column;
        int row;
        std::string marked;
        std::string confirmation;
    };
    const Case cases[] = {
        {"b", 0, 4, 20, 10, "B: Bratislava", "Vyznacime tvoje B"},
        {"B", 1, 4, 20, 10, "B: Bratislava", "Ak ste si isty. Prosim. Tak B"},
        {"b", 0, 3, 20, 10, "B: Bratislava", "Vyznačíme tvoje B"},
        {"b", 1, 3, 20, 10, "B: Bratislava", "Ak ste si istý. Prosím. Tak B"},
        {"a", 0, 4, 1, 10, "A: Praha", "Vyznacime tvoje A"},
        {"c", 1, 4, 1, 11, "C: Nitra", "Ak ste si isty. Prosim. Tak C"},
        {"D", 0, 4, 20, 11, "D: Zilina", "Vyznacime tvoje D"},
    };
    for (const Case& c : cases) {
        GameRig rig({c.draw});
        rig.context.settings.diacritics = c.diacritics;
        rig.context.question = context.question;
        rig.context.state.lastKey = KeyStroke{static_cast<std::uint8_t>(c.typed[0]), false};
        const auto index = OptionIndexOfKey(rig.context.state.lastKey);
        ASSERT_TRUE(index.has_value()) << "typed=" << c.typed;
        ShowOption(rig.context, *index, OptionText(rig.context.question, *index), 2);
        MarkingMessage(rig.context);

        const Screen& screen = rig.console.screen();
        EXPECT_EQ(RegionText(screen, c.row, c.column, c.column + static_cast<int>(c.marked.size()) - 1), c.marked)
            << "typed=" << c.typed;
        EXPECT_EQ(screen.At(c.column, c.row).attribute, (Attribute{2, 0, false})) << "typed=" << c.typed;
        EXPECT_EQ(screen.RowText(12), c.confirmation) << "typed=" << c.typed << " draw=" << c.draw;
        EXPECT_EQ(screen.At(1, 12).attribute.foreground, 2) << "typed=" << c.typed;
        EXPECT_EQ(rig.random.Seeds().size(), 1u) << "the confirmation line reseeds before its draw";
    }
}

// The marking pause waits on the chosen option, the pause after the praise
// title on the correct one: with two equal texts, the later of them.
TEST_F(QuestionScreenTest, TheCursorWaitsOnTheChosenOptionThenOnTheCorrectOne) {
    using Place = std::pair<int, int>;
    struct Case {
        const char* typed;
        Question question;
        Place whileMarked;
        std::optional<Place> whilePraised;  // none after a wrong answer
    };
    const Question capitals = context.question;
    const Question rivers = {"?", "Dunaj", "Hron", "Dunaj", "Vah", "Dunaj", "Dunaj"};
    const Case cases[] = {
        {"a", capitals, {1, 10}, std::nullopt}, {"b", capitals, {20, 10}, Place{20, 10}},
        {"C", capitals, {1, 11}, std::nullopt}, {"d", capitals, {20, 11}, std::nullopt},
        {"a", rivers, {1, 10}, Place{1, 11}},   {"c", rivers, {1, 11}, Place{1, 11}},
    };
    for (const Case& c : cases) {
        GameRig rig({0, 0});
        rig.context.settings.sound = kSettingOff;
        rig.context.state.level = 3;
        rig.context.question = c.question;
        // The cursor as each pause begins (a pause shows the screen first).
        std::map<std::int64_t, Place> cursorAtMs;
        rig.platform.OnPresent([&](const Screen& screen, std::int64_t nowMs) {
            cursorAtMs[nowMs] = {screen.CursorColumn(), screen.CursorRow()};
        });
        rig.platform.Type(c.typed).Type("kk");
        ASSERT_EQ(RunProgram([&] { JudgeAnswer(rig.context); }).status, 0) << "typed=" << c.typed;

        std::optional<Place> marked;
        std::optional<Place> praised;
        for (const DelayEvent& delay : rig.platform.Delays()) {
            if (delay.durationMs == 3000 && !marked) {
                marked = cursorAtMs.at(delay.startMs);
            } else if (delay.durationMs == 200 && !praised) {
                praised = cursorAtMs.at(delay.startMs);
            }
        }
        EXPECT_EQ(marked, c.whileMarked) << "typed=" << c.typed << " A=" << c.question.optionA;
        EXPECT_EQ(praised, c.whilePraised) << "typed=" << c.typed << " A=" << c.question.optionA;
    }
}

TEST_F(QuestionScreenTest, ACorrectAnswerWaitsThreeSecondsMarkedThenIsPraised) {
    platform.Type("b");
    ScriptOutcomeDraws(0, 2);
    ASSERT_EQ(RunProgram([&] { AskAnswer(context); }).status, 0);

    const auto marking = FirstDelayOf(3000);
    ASSERT_TRUE(marking.has_value());
    EXPECT_EQ(marking->startMs, PromptDrawnAtMs());
    EXPECT_FALSE(context.state.gameOver);
    EXPECT_EQ(console.screen().RowText(17), "Dufam, ze si o tom nepochyboval.");
    EXPECT_TRUE(platform.ScriptDone());
}

// The reveal goes up to level 10; the falling motif and the pause come on
// every level.
TEST_F(QuestionScreenTest, AWrongAnswerRevealsTheCorrectOptionBlinkingWhiteUpToLevelTen) {
    struct Case {
        int level;
        std::int16_t sound;
        bool revealed;
    };
    const Case cases[] = {
        {1, 3, true}, {9, 4, true}, {10, 3, true}, {10, 4, true}, {11, 3, false}, {11, 4, false}, {15, 3, false},
    };
    for (const Case& c : cases) {
        GameRig rig({0, 0});
        rig.context.settings.sound = c.sound;
        rig.context.state.level = c.level;
        rig.context.question = context.question;
        rig.platform.Type("akk");
        ASSERT_EQ(RunProgram([&] { JudgeAnswer(rig.context); }).status, 0) << "level=" << c.level;
        const Screen beforeOutcome = rig.LastFrameBeforeColumns40();

        const Cell& revealStart = beforeOutcome.At(20, 10);
        if (c.revealed) {
            EXPECT_EQ(RegionText(beforeOutcome, 10, 20, 32), "B: Bratislava") << "level=" << c.level;
            EXPECT_EQ(revealStart.attribute, (Attribute{15, 0, true})) << "level=" << c.level;
        } else {
            EXPECT_EQ(RegionText(beforeOutcome, 10, 20, 32), "             ") << "level=" << c.level;
        }
        EXPECT_EQ(beforeOutcome.At(1, 10).attribute, (Attribute{2, 0, false})) << "level=" << c.level;

        // After the marking pause: the motif (with sound on), then 2000 ms.
        const auto& delays = rig.platform.Delays();
        auto marking = delays.begin();
        while (marking != delays.end() && marking->durationMs != 3000) {
            ++marking;
        }
        ASSERT_NE(marking, delays.end()) << "level=" << c.level;
        const std::int64_t motifEndMs = marking->startMs + 3000 + (c.sound == 3 ? 1070 : 0);
        auto pause = marking + 1;
        while (pause != delays.end() && pause->startMs < motifEndMs) {
            ++pause;
        }
        ASSERT_NE(pause, delays.end()) << "level=" << c.level;
        EXPECT_EQ(*pause, (DelayEvent{motifEndMs, 2000})) << "level=" << c.level;
        std::vector<int> frequencies;
        for (const auto& tone : rig.platform.Tones()) {
            frequencies.push_back(tone.frequencyHz);
        }
        const std::vector<int> falling = {600, 550, 500, 450, 400, 350, 300, 200};
        const bool fell =
            std::search(frequencies.begin(), frequencies.end(), falling.begin(), falling.end()) != frequencies.end();
        EXPECT_EQ(fell, c.sound == 3) << "level=" << c.level;
        EXPECT_TRUE(rig.context.state.gameOver) << "level=" << c.level;
    }
}

TEST_F(QuestionScreenTest, ACorrectTextThatMatchesNoOptionMakesEveryAnswerWrongWithNothingRevealed) {
    for (const char* typed : {"a", "b", "c", "d"}) {
        GameRig rig({0, 0});
        rig.context.state.level = 4;
        rig.context.state.correctLetter = 'C';
        rig.context.question = context.question;
        rig.context.question.correctText = "Kosice";
        rig.context.question.revealText = "Kosice";
        rig.platform.Type(typed).Type("kk");
        ASSERT_EQ(RunProgram([&] { JudgeAnswer(rig.context); }).status, 0) << "typed=" << typed;
        const Screen beforeOutcome = rig.LastFrameBeforeColumns40();

        for (int row = 10; row <= 11; ++row) {
            for (int column = 1; column <= 55; ++column) {
                EXPECT_FALSE(beforeOutcome.At(column, row).attribute.blink)
                    << "typed=" << typed << " column=" << column << " row=" << row;
            }
        }
        EXPECT_EQ(beforeOutcome.RowText(1).find("Toto nie je spravna odpoved!") != std::string::npos, true)
            << "typed=" << typed;
        EXPECT_TRUE(rig.context.state.gameOver) << "typed=" << typed;
        EXPECT_EQ(rig.context.state.wonText, "0") << "typed=" << typed;
        ComputeCorrectLetter(rig.context);
        EXPECT_EQ(rig.context.state.correctLetter, 'C') << "the letter from before stays";
    }
}

TEST_F(QuestionScreenTest, CtrlQWalksAwayOnce) {
    platform.Press(kKeyCtrlQ).Type("kk");
    ASSERT_EQ(RunProgram([&] { AskAnswer(context); }).status, 0);
    EXPECT_TRUE(context.state.gameOver);
    int walkAwayPauses = 0;
    for (const DelayEvent& delay : platform.Delays()) {
        walkAwayPauses += delay.durationMs == 1400 ? 1 : 0;
    }
    EXPECT_EQ(walkAwayPauses, 2) << "one walk-away: its message and its sum";
    EXPECT_TRUE(platform.ScriptDone());
}

TEST(CorrectLetter, TheLastOptionEqualToTheCorrectTextWinsAndNoneKeepsTheLetter) {
    struct Case {
        std::array<const char*, 4> options;
        const char* correct;
        char before;
        char expected;
    };
    const Case cases[] = {
        {{"1", "2", "3", "4"}, "1", ' ', 'A'},  {{"1", "2", "3", "4"}, "2", 'A', 'B'},
        {{"1", "2", "3", "4"}, "3", 'A', 'C'},  {{"1", "2", "3", "4"}, "4", 'A', 'D'},
        {{"x", "2", "x", "4"}, "x", 'A', 'C'},  {{"x", "x", "x", "x"}, "x", 'A', 'D'},
        {{"x", "X", "3", "4"}, "X", 'D', 'B'},   // case matters
        {{"x", "x ", "3", "4"}, "x", 'D', 'A'},  // whole text
        {{"1", "2", "3", "4"}, "5", 'B', 'B'},   // none equal
        {{"1", "2", "3", "4"}, "", 'C', 'C'},
    };
    for (const Case& c : cases) {
        GameRig rig;
        rig.context.question = {"?", c.options[0], c.options[1], c.options[2], c.options[3], c.correct, c.correct};
        rig.context.state.correctLetter = c.before;
        ComputeCorrectLetter(rig.context);
        EXPECT_EQ(rig.context.state.correctLetter, c.expected) << "correct=" << c.correct << " A=" << c.options[0];
    }
}

TEST_F(QuestionScreenTest, TheEarlierOfTwoEqualOptionsIsPraisedButTheLaterIsTheCorrectLetter) {
    context.question = {"?", "Dunaj", "Hron", "Dunaj", "Vah", "Dunaj", "Dunaj"};
    platform.Type("a");
    ScriptOutcomeDraws();
    ASSERT_EQ(RunProgram([&] { JudgeAnswer(context); }).status, 0);
    EXPECT_FALSE(context.state.gameOver);
    EXPECT_EQ(console.screen().RowText(17), "Este si v kresle posedis.");
    // The praise blinks the later equal option.
    EXPECT_TRUE(At(1, 11).attribute.blink);
    EXPECT_FALSE(At(1, 10).attribute.blink);
    ComputeCorrectLetter(context);
    EXPECT_EQ(context.state.correctLetter, 'C');
}

}  // namespace
}  // namespace kvizomat::game
