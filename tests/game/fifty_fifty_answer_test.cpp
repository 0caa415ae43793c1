// The fifty-fifty's own answer read and how it meets the answer loop: the
// marking and the blinking reveal of a correct and of a wrong pick, on a low
// level and on level 12; F1 during the read, after which the loop takes all
// four letters and a removed one is simply wrong; Ctrl+Q during the read,
// which walks away once.
#include "game/fifty_fifty.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/lifelines.h"
#include "game/question_screen.h"
#include "tests/game/game_rig.h"

namespace kvizomat::game {
namespace {

using namespace kvizomat::testing;

class FiftyFiftyAnswerTest : public GamePlayTest {
public:
    void SetUp() override {
        GamePlayTest::SetUp();
        context.settings.sound = kSettingOff;
        context.state.level = 3;
        context.question = SampleQuestion();  // B is correct
    }

    // The two keys the thanks and hall-of-fame screens wait for.
    void KeysForTheEndScreens() { PressAfterWait('k').PressAfterWait('k'); }

    // The screen while the marked answer waited 3000 ms, and while the
    // reveal waited 2000 ms after it.
    const Screen& MarkedScreen() const { return ShownDuringFirstPauseOf(3000); }
    const Screen& RevealScreen() const { return ShownAfterFirstPauseOf(3000); }
};

constexpr Attribute kGreen{2, 0, false};
constexpr Attribute kBlinkingGreen{2, 0, true};
constexpr Attribute kBlinkingWhite{15, 0, true};

TEST_F(FiftyFiftyAnswerTest, AfterRemovingAAndCTheReadEndsOnBOrDInEitherCase) {
    struct Case {
        std::uint8_t key;
        bool correct;
    };
    const Case cases[] = {{'b', true}, {'B', true}, {'d', false}, {'D', false}};
    for (const Case& c : cases) {
        GameRig rig({0, 2, 0, 0});  // removed A and C; marking; message
        GameContext& game = rig.context;
        game.settings.sound = kSettingOff;
        game.state.level = 3;
        game.question = context.question;
        rig.platform.Type("aAcC").Press(c.key).Type("kk");
        const ProgramOutcome outcome = RunProgram([&] { FiftyFifty(game); });
        EXPECT_EQ(outcome.status, 0) << "key=" << c.key;
        EXPECT_EQ(game.state.lastKey, (KeyStroke{c.key, false})) << "key=" << c.key;
        EXPECT_EQ(game.state.gameOver, !c.correct) << "key=" << c.key;
        EXPECT_TRUE(game.state.fiftyFiftyAnswered) << "key=" << c.key;
        EXPECT_TRUE(rig.random.Done()) << "key=" << c.key;
    }
}

TEST_F(FiftyFiftyAnswerTest, ACorrectPickIsMarkedGreenThenBlinksGreenBeforeThePraise) {
    random.Add(0);  // removed A
    random.Add(2);  // removed C
    random.Add(1);  // "Ak ste si isty. Prosim. Tak "
    random.Add(0);  // praise
    platform.Press(Scan::F1).Press(kKeyEnter).Press('b');
    ASSERT_EQ(RunProgram([&] { AskAnswer(context); }).status, 0);

    const Screen& marked = MarkedScreen();
    EXPECT_EQ(marked.RowText(10), std::string(19, ' ') + "B: Bratislava");
    EXPECT_EQ(marked.RowText(11), std::string(19, ' ') + "D: Budapest");
    EXPECT_EQ(marked.At(20, 10).attribute, kGreen);
    EXPECT_EQ(marked.RowText(12), "Ak ste si isty. Prosim. Tak B");
    EXPECT_EQ(marked.At(1, 12).attribute, kGreen);
    const Screen& reveal = RevealScreen();
    EXPECT_EQ(RegionText(reveal, 10, 20, 32), "B: Bratislava");
    EXPECT_EQ(reveal.At(20, 10).attribute, kBlinkingGreen);
    EXPECT_EQ(reveal.At(32, 10).attribute, kBlinkingGreen);
    EXPECT_EQ(FirstDelayOf(2000)->startMs, FirstDelayOf(3000)->startMs + 3000);
    // Then the praise: the level goes on.
    EXPECT_EQ(console.screen().RowText(17), "Este si v kresle posedis.");
    EXPECT_FALSE(context.state.gameOver);
    EXPECT_TRUE(random.Done());
}

TEST_F(FiftyFiftyAnswerTest, AWrongPickRevealsTheCorrectOptionBlinkingGreenOnEveryLevel) {
    struct Case {
        int level;
        bool sound;
    };
    for (const Case c : {Case{3, false}, Case{12, true}}) {
        GameRig rig({0, 1, 0, 0});  // removed A and B; marking; message
        GameContext& game = rig.context;
        game.settings.sound = c.sound ? kSettingOn : kSettingOff;
        game.state.level = c.level;
        // C is correct; the reveal shows the option's own text.
        game.question = context.question;
        game.question.correctText = "Viedne";
        game.question.revealText = "Viedeň";
        rig.platform.Press('d').Type("kk");
        ASSERT_EQ(RunProgram([&] { FiftyFifty(game); }).status, 0) << "level=" << c.level;

        const Screen* reveal = rig.FrameAfterPause(3000);
        ASSERT_NE(reveal, nullptr) << "level=" << c.level;
        const std::int64_t revealMs = rig.FirstDelayOf(3000)->startMs + 3000;
        EXPECT_EQ(RegionText(*reveal, 11, 1, 30), "C: Viedne          D: Budapest") << "level=" << c.level;
        EXPECT_EQ(reveal->At(1, 11).attribute, kBlinkingGreen) << "level=" << c.level;
        EXPECT_EQ(reveal->At(9, 11).attribute, kBlinkingGreen) << "level=" << c.level;
        EXPECT_EQ(reveal->At(20, 11).attribute, kGreen) << "level=" << c.level;
        EXPECT_EQ(reveal->RowText(10), "") << "level=" << c.level;
        // The falling motif only with sound on, right at the reveal: the
        // first tones of all, before the 2000 ms pause.
        const std::vector<ToneEvent> tones = rig.platform.Tones();
        if (c.sound) {
            const int motif[] = {600, 550, 500, 450, 400, 350, 300, 200};
            ASSERT_GE(tones.size(), 8u) << "level=" << c.level;
            for (std::size_t i = 0; i < 8; ++i) {
                EXPECT_EQ(tones[i].frequencyHz, motif[i]) << "level=" << c.level << " tone=" << i;
            }
            EXPECT_EQ(tones.front().startMs, revealMs);
        } else {
            EXPECT_TRUE(tones.empty()) << "level=" << c.level;
        }
        EXPECT_TRUE(game.state.gameOver) << "level=" << c.level;
        EXPECT_TRUE(rig.random.Done()) << "level=" << c.level;
    }
}

// A hand-edited question whose correct text names no option: both letters
// left are wrong, and neither may be shown as the right answer.
TEST_F(FiftyFiftyAnswerTest, WhenNoOptionIsCorrectTheOtherLetterLeftIsNotRevealed) {
    struct Case {
        std::uint8_t key;
        int chosenColumn;
        int otherColumn;
    };
    for (const Case c : {Case{'b', 20, 1}, Case{'c', 1, 20}}) {
        GameRig rig({0, 3, 0, 0});  // removed A and D; marking; message
        GameContext& game = rig.context;
        game.settings.sound = kSettingOff;
        game.state.level = 3;
        game.question = context.question;
        game.question.correctText = game.question.revealText = "Kosice";
        rig.platform.Press(c.key).Type("kk");
        ASSERT_EQ(RunProgram([&] { FiftyFifty(game); }).status, 0) << "key=" << c.key;

        const Screen* reveal = rig.FrameAfterPause(3000);
        ASSERT_NE(reveal, nullptr) << "key=" << c.key;
        const int chosenRow = c.key == 'b' ? 10 : 11;
        const int otherRow = c.key == 'b' ? 11 : 10;
        EXPECT_EQ(reveal->At(c.chosenColumn, chosenRow).attribute, kGreen) << "key=" << c.key;
        for (int column = 1; column <= 55; ++column) {
            EXPECT_FALSE(reveal->At(column, otherRow).attribute.blink) << "key=" << c.key << " column=" << column;
        }
        EXPECT_EQ(reveal->At(c.otherColumn, otherRow).glyph, ' ') << "key=" << c.key;
        EXPECT_TRUE(game.state.gameOver) << "key=" << c.key;
        EXPECT_TRUE(rig.random.Done()) << "key=" << c.key;
    }
}

TEST_F(FiftyFiftyAnswerTest, FOneDuringTheReadReopensTheMenuAndThenEveryLetterCounts) {
    struct Case {
        const char* name;
        std::vector<int> lifelineDraws;  // of the second lifeline
        std::vector<Scan> arrows;        // in the second menu
        std::uint8_t answer;
        bool correct;
        int lifelinesUsed;
    };
    const Case cases[] = {
        // Phone: phrases, then the misleading kind with the wrong option shown.
        {"phone, then removed A", {0, 0, 0, 0, 4}, {}, 'a', false, 12},
        {"audience, then removed C", {5}, {Scan::Down}, 'c', false, 13},
        {"changed mind, then B", {}, {Scan::Up}, 'B', true, 1},
    };
    for (const Case& c : cases) {
        GameRig rig({0, 2});  // removed A and C
        for (const int draw : c.lifelineDraws) {
            rig.random.Add(draw);
        }
        rig.random.Add(0);  // marking
        rig.random.Add(0);  // praise or message
        GameContext& game = rig.context;
        game.settings.sound = kSettingOff;
        game.state.level = 3;
        game.question = context.question;
        std::vector<Screen> menus;
        rig.platform.OnPresent([&](const Screen& screen, std::int64_t) {
            if (screen.RowText(1).find("Aky zolik si vyberies?") != std::string::npos && screen.RowText(25) != "") {
                menus.push_back(screen);
            }
        });
        rig.PressAfterWait(Scan::F1).PressAfterWait(kKeyEnter);
        rig.PressAfterWait(Scan::F1);  // during the fifty-fifty's read
        for (const Scan arrow : c.arrows) {
            rig.PressAfterWait(arrow);
        }
        rig.PressAfterWait(kKeyEnter).PressAfterWait(c.answer);
        if (!c.correct) {
            rig.PressAfterWait('k').PressAfterWait('k');  // the thanks and hall-of-fame screens
        }
        ASSERT_EQ(RunProgram([&] { AskAnswer(game); }).status, 0) << c.name;

        // The second menu is the one of state 1: no "50:50".
        ASSERT_FALSE(menus.empty()) << c.name;
        EXPECT_EQ(menus.back().RowText(16).substr(0, 16), "Zavolam Buborovi") << c.name;
        EXPECT_EQ(menus.back().RowText(17).substr(0, 8), "Publikum") << c.name;
        EXPECT_EQ(game.state.lastKey, (KeyStroke{c.answer, false})) << c.name;
        EXPECT_EQ(game.state.gameOver, !c.correct) << c.name;
        EXPECT_FALSE(game.state.fiftyFiftyAnswered) << c.name;
        EXPECT_EQ(game.state.lifelinesUsed, c.lifelinesUsed) << c.name;
        EXPECT_TRUE(rig.random.Done()) << c.name;
        EXPECT_TRUE(rig.platform.ScriptDone()) << c.name;
    }
}

TEST_F(FiftyFiftyAnswerTest, ARemovedLetterAfterALaterLifelineIsMarkedAndJudgedLikeAnyWrongAnswer) {
    random.Add(0);
    random.Add(2);  // removed A and C
    for (const int draw : {0, 0, 0, 0, 4}) {
        random.Add(draw);  // the phone: misleading
    }
    random.Add(0);  // marking
    random.Add(0);  // message
    PressAfterWait(Scan::F1)
        .PressAfterWait(kKeyEnter)
        .PressAfterWait(Scan::F1)
        .PressAfterWait(kKeyEnter)
        .PressAfterWait('a');
    KeysForTheEndScreens();
    ASSERT_EQ(RunProgram([&] { AskAnswer(context); }).status, 0);

    // The phone named the wrong option still shown.
    const Screen& marked = MarkedScreen();
    EXPECT_EQ(RegionText(marked, 5, 3, 27), "No tak to je asi Budapest");
    // A comes back, marked green; B is revealed the normal way, in
    // blinking white with the reveal text, on level 3.
    EXPECT_EQ(RegionText(marked, 10, 1, 8), "A: Praha");
    EXPECT_EQ(marked.At(1, 10).attribute, kGreen);
    EXPECT_EQ(marked.RowText(12), "Vyznacime tvoje A");
    const Screen& reveal = RevealScreen();
    EXPECT_EQ(RegionText(reveal, 10, 20, 32), "B: Bratislava");
    EXPECT_EQ(reveal.At(20, 10).attribute, kBlinkingWhite);
    EXPECT_TRUE(context.state.gameOver);
}

TEST_F(FiftyFiftyAnswerTest, CtrlQDuringTheReadWalksAwayOnce) {
    random.Add(0);
    random.Add(2);
    PressAfterWait(Scan::F1).PressAfterWait(kKeyEnter).PressAfterWait(kKeyCtrlQ);
    KeysForTheEndScreens();
    ASSERT_EQ(RunProgram([&] { AskAnswer(context); }).status, 0);
    EXPECT_TRUE(context.state.gameOver);
    int walkAwayPauses = 0;
    for (const DelayEvent& delay : platform.Delays()) {
        walkAwayPauses += delay.durationMs == 1400 ? 1 : 0;
    }
    EXPECT_EQ(walkAwayPauses, 2) << "one walk-away: its message and its sum";
    EXPECT_TRUE(platform.ScriptDone());
    EXPECT_TRUE(random.Done());
    EXPECT_EQ(context.state.lifelinesUsed, 1);
}

}  // namespace
}  // namespace kvizomat::game
