// The phone call on the test double: every kind of answer with its exact
// spaces, the box, how often each sentence comes over many seeded calls, the
// wrong hint with and without a fifty-fifty, and the questions that leave no
// wrong option or a sentence too long for the box.
#include "game/phone_friend.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/console/test_double/fake_platform.h"
#include "common/console/text.h"
#include "game/fifty_fifty.h"
#include "tests/game/game_rig.h"

namespace kvizomat::game {
namespace {

using namespace kvizomat::testing;
using namespace kvizomat::literals;

std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

const char* const kNoAnswers[] = {"No tak teraz si ma dostal.", "Toto neviem ani ja.", "To je aj na Bubora moc."};

TEST(PhoneFriend, EveryKindOfAnswerWithItsPhraseAndSpaces) {
    struct Case {
        std::vector<int> draws;  // sure, likely, misleading, no answer, wrong hint..., kind
        std::string sentence;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0}, "Na 100% to je Bratislava"},
        {{1, 0, 0, 0, 0, 1}, "Na 100% to bude Bratislava"},
        {{0, 0, 0, 0, 0, 2}, "Asi je to  Bratislava"},
        {{0, 1, 0, 0, 0, 3}, "No tak to je asi Bratislava"},
        {{0, 2, 0, 0, 0, 3}, "Na 100% to bude Bratislava"},
        // The wrong hint skips option B, whose text is the reveal text.
        {{0, 0, 0, 0, 1, 3, 4}, "No tak to je asi Budapest"},
        {{0, 0, 1, 0, 1, 1, 0, 4}, "Asi je to Praha"},
        {{0, 0, 1, 0, 2, 4}, "Asi je to Viedne"},
        {{0, 0, 0, 0, 0, 5}, kNoAnswers[0]},
        {{1, 2, 1, 1, 3, 5}, kNoAnswers[1]},
        {{0, 0, 0, 2, 0, 5}, kNoAnswers[2]},
    };
    for (const Case& c : cases) {
        ScriptedRandom random(c.draws);
        GameRig rig(random);
        rig.ShowQuestion(SampleQuestion());
        PhoneFriend(rig.context);
        EXPECT_TRUE(random.Done()) << "sentence=" << c.sentence;
        EXPECT_EQ(random.Seeds().size(), 1u) << "sentence=" << c.sentence;
        EXPECT_EQ(RegionText(rig.screen(), 5, 3, 2 + static_cast<int>(c.sentence.size())), c.sentence);
        EXPECT_EQ(rig.screen().At(3 + static_cast<int>(c.sentence.size()), 5).glyph, ' ') << "sentence=" << c.sentence;
    }
}

TEST(PhoneFriend, TheAnswerIsTypedInCyanInsideItsBoxAndTheCursorReturnsToThePrompt) {
    ScriptedRandom random({0, 0, 0, 0, 0, 0});
    GameRig rig(random);
    rig.context.settings.sound = kSettingOn;
    rig.context.state.lifelinesUsed = 13;
    rig.ShowQuestion(SampleQuestion());
    PhoneFriend(rig.context);

    const std::string top = "╔" + Repeat("═", 22) + "Bubor:" + Repeat("═", 22) + "╗";
    const std::string bottom = "╚" + Repeat("═", 50) + "╝";
    const std::string side = "║" + std::string(50, ' ') + "║";
    const std::string sentence = "Na 100% to je Bratislava";
    EXPECT_EQ(RegionText(rig.screen(), 2, 1, 52), top);
    EXPECT_EQ(RegionText(rig.screen(), 3, 1, 52), side);
    EXPECT_EQ(RegionText(rig.screen(), 4, 1, 52), side);
    EXPECT_EQ(RegionText(rig.screen(), 5, 1, 52), "║ " + sentence + std::string(50 - 1 - sentence.size(), ' ') + "║");
    EXPECT_EQ(RegionText(rig.screen(), 6, 1, 52), side);
    EXPECT_EQ(RegionText(rig.screen(), 7, 1, 52), bottom);
    for (int row = 2; row <= 7; ++row) {
        EXPECT_EQ(rig.screen().At(1, row).attribute, (Attribute{3, 0, false})) << "row=" << row;
        EXPECT_EQ(rig.screen().At(52, row).attribute, (Attribute{3, 0, false})) << "row=" << row;
    }
    EXPECT_EQ(rig.screen().At(3, 5).attribute, (Attribute{3, 0, false}));
    // Typed with the slide-in: one click per character.
    EXPECT_EQ(rig.platform.Tones().size(), sentence.size());
    // The options and the prompt stay.
    EXPECT_EQ(rig.screen().RowText(10), "A: Praha           B: Bratislava");
    EXPECT_EQ(rig.screen().RowText(13), "Tvoja odpoved:");
    EXPECT_EQ(rig.console.CursorColumn(), 15);
    EXPECT_EQ(rig.console.CursorRow(), 13);
    EXPECT_EQ(rig.context.state.lifelinesUsed, 123);
    EXPECT_EQ(rig.context.state.questionLifelinesUsed, 2);
}

// Over many calls, each seeded from its own time of day: how often each
// sentence comes, against the shares the six equally likely kinds give it.
TEST(PhoneFriend, OverManySeededCallsTheSixKindsComeEquallyOften) {
    constexpr int kCalls = 18000;
    SeededRandom random;
    GameRig rig(random);
    rig.ShowQuestion(SampleQuestion());
    std::map<std::string, int> counts;
    for (int call = 0; call < kCalls; ++call) {
        rig.platform.SetTimeOfDayHundredths(call * 7);
        ++counts[DrawPhoneAnswer(rig.context)];
    }
    struct Share {
        std::string sentence;
        double eighteenths;  // of all calls
    };
    const Share shares[] = {
        {"Na 100% to je Bratislava", 3},     // sure, first phrase
        {"Na 100% to bude Bratislava", 5},   // sure or likely
        {"Asi je to  Bratislava", 2},        // likely
        {"No tak to je asi Bratislava", 2},  // likely
        {"No tak to je asi Praha", 0.5},
        {"No tak to je asi Viedne", 0.5},
        {"No tak to je asi Budapest", 0.5},
        {"Asi je to Praha", 0.5},
        {"Asi je to Viedne", 0.5},
        {"Asi je to Budapest", 0.5},
        {kNoAnswers[0], 1},
        {kNoAnswers[1], 1},
        {kNoAnswers[2], 1},
    };
    int listed = 0;
    for (const Share& share : shares) {
        const double expected = kCalls * share.eighteenths / 18;
        EXPECT_NEAR(counts[share.sentence], expected, expected * 0.12) << "sentence=" << share.sentence;
        listed += counts[share.sentence];
    }
    // No other sentence ever comes, in particular none that misleads with
    // the correct option.
    EXPECT_EQ(listed, kCalls);
}

TEST(PhoneFriend, AfterAFiftyFiftyAMisleadingAnswerNamesTheWrongOptionStillShown) {
    // Every wrong pair the fifty-fifty can remove: removed draws, then
    // the wrong option left on the screen.
    struct Case {
        int first;
        int second;
        std::string stillShown;
    };
    const Case cases[] = {{0, 2, "Budapest"}, {2, 0, "Budapest"}, {0, 3, "Viedne"},
                          {3, 2, "Praha"},    {2, 3, "Praha"},    {3, 0, "Viedne"}};
    for (const Case& c : cases) {
        for (const int misleading : {0, 1}) {
            // The fifty-fifty's draw, then the phone's: phrases, kind 5
            // (case index 4): misleading, with no wrong-hint draw of its own.
            ScriptedRandom random({c.first, c.second, 0, 0, misleading, 0, 4});
            GameRig rig(random);
            rig.ShowQuestion(SampleQuestion());
            rig.PressAfterWait(kKeyCtrlQ);
            FiftyFifty(rig.context);
            const std::string expected =
                std::string(misleading == 0 ? "No tak to je asi " : "Asi je to ") + c.stillShown;
            EXPECT_EQ(DrawPhoneAnswer(rig.context), expected) << "removed=" << c.first << "," << c.second;
            EXPECT_TRUE(random.Done()) << "removed=" << c.first << "," << c.second;
            // The named option is one the player still sees.
            const std::string options = rig.screen().RowText(10) + rig.screen().RowText(11);
            EXPECT_NE(options.find(c.stillShown), std::string::npos) << "removed=" << c.first << "," << c.second;
        }
    }
}

TEST(PhoneFriend, AQuestionWithoutAWrongOptionGetsNoMisleadingAnswerAndNoEndlessDraw) {
    struct Case {
        const char* name;
        bool fiftyFiftyUsed;
    };
    for (const Case c :
         {Case{"all four options are the reveal text", false}, Case{"the fifty-fifty left no wrong option", true}}) {
        // Phrases, then the misleading kind; no wrong-hint draw is scripted.
        ScriptedRandom random({0, 0, 0, 1, 4});
        GameRig rig(random);
        Question question =
            c.fiftyFiftyUsed ? SampleQuestion() : Question{"?", "Ano", "Ano", "Ano", "Ano", "Ano", "Ano"};
        rig.ShowQuestion(question);
        rig.context.state.fiftyFiftyUsed = c.fiftyFiftyUsed;
        rig.context.state.survivingWrongOption.clear();
        EXPECT_EQ(DrawPhoneAnswer(rig.context), kNoAnswers[1]) << c.name;
        EXPECT_TRUE(random.Done()) << c.name;
    }
}

TEST(PhoneFriend, ASentenceTooLongForTheBoxIsCutAtItsRightSide) {
    ScriptedRandom random({0, 1, 0, 0, 0, 3});
    GameRig rig(random);
    Question question = SampleQuestion();
    question.optionB = question.correctText = question.revealText = std::string(40, 'x');
    rig.ShowQuestion(question);
    PhoneFriend(rig.context);
    // "No tak to je asi " and 32 of the 40 characters fill columns 3 to 51.
    EXPECT_EQ(RegionText(rig.screen(), 5, 3, 51), "No tak to je asi " + std::string(32, 'x'));
    EXPECT_EQ(RegionText(rig.screen(), 5, 52, 53), "║ ");
}

}  // namespace
}  // namespace kvizomat::game
