// Whole games through the main loop, with levels played by the test: the
// chain of levels, the reset between games, the question-file choice, the
// replay question and the command-line screens at every new game.
#include <gtest/gtest.h>

#include "tests/game/spine_fixture.h"

namespace kvizomat::game {
namespace {

using namespace kvizomat::testing;

struct LevelResult {
    KeyStroke key;
    char correctLetter = 'A';
    bool gameOver = false;
};

class LevelChainTest : public SpineTest {
protected:
    // Levels that answer as the results say.
    void PlayResults(const std::vector<LevelResult>& results) {
        steps.playLevel = [this, results](GameContext& game, int level) {
            game.state.level = level;
            levelCalls.push_back({level, game.state, game.settings, {}, {}, platform.NowMs()});
            const LevelResult& result = results.at(static_cast<std::size_t>(level - 1));
            game.state.lastKey = result.key;
            game.state.gameOver = result.gameOver;
        };
        steps.computeCorrectLetter = [this, results](GameContext& game) {
            ++letterComputations;
            game.state.correctLetter = results.at(static_cast<std::size_t>(game.state.level - 1)).correctLetter;
        };
    }

    static std::vector<LevelResult> AllRight() {
        std::vector<LevelResult> results;
        for (int level = 1; level <= 15; ++level) {
            const char letter = static_cast<char>('A' + level % 4);
            // Lower-case keys on even levels: both cases count.
            const auto code = static_cast<std::uint8_t>(level % 2 == 0 ? letter - 'A' + 'a' : letter);
            results.push_back({{code, false}, letter, false});
        }
        return results;
    }
};

TEST_F(LevelChainTest, ChainGoesOnWhileTheAnswerKeyMatchesTheCorrectLetter) {
    struct Case {
        const char* name;
        std::vector<LevelResult> results;
        int lastLevel;
        int computations;
    };
    std::vector<LevelResult> overAtSix = AllRight();
    overAtSix[5].gameOver = true;
    std::vector<LevelResult> mismatchAtThree = AllRight();
    mismatchAtThree[2].correctLetter = 'D';
    mismatchAtThree[2].key = {'b', false};
    std::vector<LevelResult> extendedAtTwo = AllRight();
    extendedAtTwo[1] = {{'B', true}, 'B', false};
    std::vector<LevelResult> lastLevelWrong = AllRight();
    lastLevelWrong[14] = {{'a', false}, 'D', false};
    std::vector<LevelResult> overAtOne = AllRight();
    overAtOne[0].gameOver = true;
    const Case cases[] = {
        {"all right", AllRight(), 15, 14},           {"game over at 6", overAtSix, 6, 5},
        {"mismatch at 3", mismatchAtThree, 3, 3},    {"extended key at 2", extendedAtTwo, 2, 2},
        {"wrong key at 15", lastLevelWrong, 15, 14}, {"game over at 1", overAtOne, 1, 0},
    };
    for (const Case& c : cases) {
        levelCalls.clear();
        letterComputations = 0;
        PlayResults(c.results);
        EXPECT_EQ(PlayLevels(context, steps), c.lastLevel) << c.name;
        ASSERT_EQ(levelCalls.size(), static_cast<std::size_t>(c.lastLevel)) << c.name;
        for (std::size_t i = 0; i < levelCalls.size(); ++i) {
            EXPECT_EQ(levelCalls[i].level, static_cast<int>(i) + 1) << c.name;
        }
        EXPECT_EQ(letterComputations, c.computations) << c.name;
        context.state = GameState{};
    }
}

TEST_F(LevelChainTest, GameThatReachedTheLastLevelEndsWithoutTheReplayQuestion) {
    WriteSettings();
    PlayResults(AllRight());
    Later().Type("Jano").Enter();
    Later().Enter();
    const ProgramOutcome outcome = Run(StartMode::Normal);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(levelCalls.size(), 15u);
    EXPECT_FALSE(EverShownAsTitle("Hrame odznova?"));
    EXPECT_EQ(console.screen().Text(), "");
}

TEST_F(LevelChainTest, ChainStoppedByALetterMismatchGoesStraightToTheReplayQuestion) {
    WriteSettings();
    std::vector<LevelResult> results = AllRight();
    results[3] = {{'a', false}, 'C', false};
    PlayResults(results);
    Later().Type("Jano").Enter();
    Later().Enter();
    Later(60'000).Press(Scan::Down).Enter();
    const ProgramOutcome outcome = Run(StartMode::Normal);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(levelCalls.size(), 4u);
    EXPECT_TRUE(EverShownAsTitle("Hrame odznova?"));
}

TEST_F(SpineTest, FirstLevelStartsOnAnEmptyEightyColumnScreenInTheNormalAttribute) {
    WriteSettings({{'#', "0"}, {'"', "5"}});
    Later().Type("Jano").Enter();
    Later().Enter();
    Later().Press(Scan::Down).Enter();
    ASSERT_EQ(Run(StartMode::Normal).status, 0);
    ASSERT_EQ(levelCalls.size(), 1u);
    EXPECT_EQ(levelCalls[0].screenText, "");
    EXPECT_EQ(levelCalls[0].attribute, kNormalAttribute);
    EXPECT_EQ(console.screen().Mode(), ScreenMode::Columns80);
}

TEST_F(SpineTest, ScreenOfTheQuestionFileChoiceIsClearedBeforeTheFirstLevel) {
    struct Case {
        std::string source;
    };
    const Case cases[] = {{"3"}, {"5"}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        WriteSettings({{'=', c.source}});
        steps.selectQuestionFile = [](GameContext& game) {
            game.console.MoveCursor(1, 5);
            game.console.Write("Zadaj cislo suboru: 7");
        };
        GameRig rig(random);
        std::string screenAtFirstLevel = "not played";
        steps.playLevel = [&](GameContext& game, int) {
            screenAtFirstLevel = game.console.screen().Text();
            game.state.gameOver = true;
        };
        rig.platform.At(100).Type("Jano").Enter();
        rig.platform.At(200).Enter();
        rig.platform.At(300).Press(Scan::Down).Enter();

        ASSERT_EQ(RunProgram([&] { RunMainLoop(rig.context, StartMode::Normal, steps); }).status, 0)
            << "source=" << c.source;
        EXPECT_EQ(screenAtFirstLevel, "") << "source=" << c.source;
    }
}

TEST_F(SpineTest, QuestionFileIsChosenUnlessTheQuestionsComeFromTheBankOnly) {
    struct Case {
        std::string source;
        int choices;
    };
    const Case cases[] = {{"3", 1}, {"4", 0}, {"5", 1}, {"0", 1}, {"x", 1}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        WriteSettings({{'=', c.source}});
        GameRig rig(random);
        int choicesAtFirstLevel = -1;
        steps.playLevel = [&](GameContext& game, int) {
            choicesAtFirstLevel = fileChoices;
            game.state.gameOver = true;
        };
        rig.platform.At(100).Type("Jano").Enter();
        rig.platform.At(200).Enter();
        rig.platform.At(300).Press(Scan::Down).Enter();

        const ProgramOutcome outcome = RunProgram([&] { RunMainLoop(rig.context, StartMode::Normal, steps); });
        EXPECT_EQ(outcome.status, 0) << "source=" << c.source;
        EXPECT_EQ(choicesAtFirstLevel, c.choices) << "source=" << c.source;
    }
}

TEST_F(SpineTest, AnoStartsANewGameFromAFreshStateWithTheSettingsReadAgain) {
    WriteSettings();
    int gamesPlayed = 0;
    steps.playLevel = [&](GameContext& game, int level) {
        levelCalls.push_back({level, game.state, game.settings, {}, {}, platform.NowMs()});
        ++gamesPlayed;
        if (gamesPlayed == 1) {
            // The first game leaves its traces everywhere.
            GameState& state = game.state;
            state.level = 7;
            state.levelText = "7";
            state.prizeText = "20 000";
            state.wonText = "10 000";
            state.lifelinesUsed = 12;
            state.questionLifelinesUsed = 2;
            state.fiftyFiftyUsed = true;
            state.fiftyFiftyAnswered = true;
            state.removedOptions = {"Praha", "Brno"};
            state.removedOptionNames = {"A", "C"};
            state.survivingWrongOption = "Kosice";
            state.audienceBarEnd = 40;
            state.correctLetter = 'C';
            state.lastKey = {'c', false};
            state.questionFileName = "otazky.b07";
            WriteSettings({{'$', "Druha hra"}, {'>', "4"}});
        }
        game.state.gameOver = true;
    };
    Later().Type("Jano").Enter();
    Later().Enter();
    Later().Enter();  // "  Ano  "
    Later().Type("Fero").Enter();
    Later().Enter();
    Later().Press(Scan::Up).Enter();  // "  Nie  "
    ASSERT_EQ(Run(StartMode::Normal).status, 0);

    ASSERT_EQ(levelCalls.size(), 2u);
    const GameState& second = levelCalls[1].state;
    const GameState fresh;
    EXPECT_EQ(second.level, 1);
    EXPECT_EQ(second.levelText, "1");
    EXPECT_EQ(second.prizeText, "500");
    EXPECT_EQ(second.wonText, "0");
    EXPECT_FALSE(second.gameOver);
    EXPECT_EQ(second.lifelinesUsed, 0);
    EXPECT_EQ(second.questionLifelinesUsed, 0);
    EXPECT_FALSE(second.fiftyFiftyUsed);
    EXPECT_FALSE(second.fiftyFiftyAnswered);
    EXPECT_EQ(second.removedOptions, fresh.removedOptions);
    EXPECT_EQ(second.removedOptionNames, fresh.removedOptionNames);
    EXPECT_EQ(second.survivingWrongOption, "");
    EXPECT_EQ(second.audienceBarEnd, 0);
    // What the loop keeps: the new name, the last letter and file.
    EXPECT_EQ(second.playerName, "Fero");
    EXPECT_EQ(second.correctLetter, 'C');
    EXPECT_EQ(second.questionFileName, "otazky.b07");
    // The second game read the settings file again.
    EXPECT_EQ(levelCalls[0].settings.topRowText, "Kvizomat 2001  Version 1.9");
    EXPECT_EQ(levelCalls[1].settings.topRowText, "Druha hra");
    EXPECT_EQ(levelCalls[1].settings.sound, kSettingOff);
}

// The number of times the screen came to show what the predicate looks for.
template <typename Predicate>
int Episodes(const std::vector<Screen>& frames, Predicate shows) {
    int episodes = 0;
    bool before = false;
    for (const Screen& frame : frames) {
        const bool now = shows(frame);
        episodes += now && !before ? 1 : 0;
        before = now;
    }
    return episodes;
}

TEST_F(SpineTest, PrstyPlaysTheOrderingGameAndAsksPasswordAndNameAtEveryGame) {
    WriteSettings({{'_', std::string(kFillerPasswordSec)}});
    // Each step long after the screen before it, so that every screen is seen waiting.
    constexpr std::int64_t kStepMs = 60'000;
    for (int game = 0; game < 2; ++game) {
        random.Add(0);  // the first task
        random.Add(0);  // no dots
        Later(kStepMs).Enter();
        Later(kStepMs).Type("dcab");
        Later(kStepMs).Type("sec").Enter();
        Later(kStepMs).Type(game == 0 ? "Jano" : "Fero").Enter();
        Later(kStepMs).Enter();
        Later(kStepMs).Press(game == 0 ? kKeyEnter : kKeyEscape);
    }
    Later(kStepMs).Press(Scan::Down).Enter();
    ASSERT_EQ(Run(StartMode::FastestFinger).status, 0);

    ASSERT_EQ(levelCalls.size(), 2u);
    EXPECT_EQ(levelCalls[0].state.playerName, "Jano");
    EXPECT_EQ(levelCalls[1].state.playerName, "Fero");
    EXPECT_TRUE(random.Done());
    EXPECT_EQ(random.Seeds().size(), 4u);
    const auto rowOneIs = [](std::string_view text) {
        return [text](const Screen& frame) { return frame.RowText(1).find(text) != std::string::npos; };
    };
    EXPECT_EQ(Episodes(frames, rowOneIs("Zaciname Rychlymi prstami.")), 2);
    EXPECT_EQ(Episodes(frames, [](const Screen& frame) { return frame.RowText(2) == "Loading"; }), 2);
    EXPECT_EQ(Episodes(frames, rowOneIs("Potrebujem heslo!")), 2);
    EXPECT_EQ(Episodes(frames, rowOneIs("Ahoj ja som Bubor.")), 2);
    EXPECT_EQ(Episodes(frames, rowOneIs("Hrame odznova?")), 2);
}

TEST_F(SpineTest, FirstOrderingGameMakesNoClicksButLaterOnesDo) {
    WriteSettings({{'>', "3"}});
    for (int game = 0; game < 2; ++game) {
        random.Add(1);
        random.Add(0);
        Later().Enter();
        Later().Type("dbca");
        Later().Type("Jano").Enter();
        Later().Enter();
        Later().Enter();
    }
    // The third game: the ordering game lost.
    random.Add(1);
    Later().Enter();
    Later().Type("abcd");
    ASSERT_EQ(Run(StartMode::FastestFinger).status, 0);
    ASSERT_EQ(levelCalls.size(), 2u);

    // Every tone is a click of the slide-in: the first game's ordering game
    // ended before its settings were read, the later ones after.
    std::vector<std::int64_t> loadingStartsMs;
    bool before = false;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const bool loading = frames[i].RowText(2).starts_with("Loading");
        if (loading && !before) {
            loadingStartsMs.push_back(frameTimesMs[i]);
        }
        before = loading;
    }
    ASSERT_EQ(loadingStartsMs.size(), 2u);
    int clicksBeforeFirstLoading = 0;
    int clicksInSecondOrderingGame = 0;
    for (const ToneEvent& tone : platform.Tones()) {
        EXPECT_EQ(tone.frequencyHz, 1000);
        clicksBeforeFirstLoading += tone.startMs < loadingStartsMs[0] ? 1 : 0;
        clicksInSecondOrderingGame += tone.startMs > levelCalls[0].atMs && tone.startMs < loadingStartsMs[1] ? 1 : 0;
    }
    EXPECT_EQ(clicksBeforeFirstLoading, 0);
    EXPECT_GT(clicksInSecondOrderingGame, 0);
}

TEST_F(SpineTest, LostOrderingGameEndsBeforeTheSettingsAndTheGate) {
    WriteSettings({{'_', std::string(kFillerPasswordSec)}});
    random.Add(2);
    Later().Enter();
    Later().Type("ACBD");
    const ProgramOutcome outcome = Run(StartMode::FastestFinger);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_FALSE(EverShownAsTitle("Potrebujem heslo!"));
    EXPECT_TRUE(levelCalls.empty());
    EXPECT_EQ(console.screen().RowText(1), "Smola. Spravne je to takto:");
}

}  // namespace
}  // namespace kvizomat::game
