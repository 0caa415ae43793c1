// The outcomes of an answer on the test double: the praise and its motifs,
// the wrong-answer messages and guaranteed sums, the walk-away sums on the
// 40-column screen, and the winning sequence with its block letters, its
// beeps and its hall-of-fame record.
#include "game/outcomes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/block_letters.h"
#include "game/ladders.h"
#include "tests/game/game_rig.h"

namespace kvizomat::game {
namespace {

using namespace kvizomat::testing;

// One outcome run on its own double, remembering the 40-column sum screen.
struct OutcomeRun : GameRig {
    Screen sumScreen;
    bool sawSumScreen = false;

    OutcomeRun(int level, std::int16_t diacritics) {
        context.state.level = level;
        context.state.playerName = "Fero";
        context.settings.diacritics = diacritics;
        context.settings.sound = kSettingOff;
        context.question = {"?", "Praha", "Bratislava", "Nitra", "Zilina", "Bratislava", "Bratislava"};
        platform.OnPresent([this](const Screen& screen, std::int64_t) {
            if (screen.Mode() == ScreenMode::Columns40) {
                sumScreen = screen;
                sawSumScreen = true;
            }
        });
    }
};

std::string SumRow(std::string_view label, std::string_view rest) {
    return std::string(11, ' ') + std::string(label) + std::string(rest);
}

class OutcomesTest : public GamePlayTest {};

TEST_F(OutcomesTest, AWalkAwayAnnouncesThePrizeOfTheLastQuestionAnswered) {
    struct Case {
        int level;
        std::int16_t diacritics;
        std::string sumRow;
        std::string messageRow;
    };
    const Case cases[] = {
        {1, 4, SumRow("Vyhra: ", "Tak skoro?"), "Sam si tak rozhodol. Ahoj."},
        {2, 4, SumRow("Vyhra: ", "500 Sk"), "Sam si tak rozhodol. Ahoj."},
        {11, 4, SumRow("Vyhra: ", "100 000 Sk"), "Sam si tak rozhodol. Ahoj."},
        {12, 4, SumRow("Vyhra: ", "150 000 Sk"), "Sam si tak rozhodol. Ahoj."},
        {15, 4, SumRow("Vyhra: ", "750 000 Sk"), "Sam si tak rozhodol. Ahoj."},
        {12, 3, SumRow("Výhra: ", "150 000 Sk"), "Sám si tak rozhodol. Čau."},
        {1, 3, SumRow("Výhra: ", "Tak skoro?"), "Sám si tak rozhodol. Čau."},
    };
    for (const Case& c : cases) {
        OutcomeRun run(c.level, c.diacritics);
        Screen messageScreen;
        run.platform.OnPresent([&](const Screen& screen, std::int64_t) {
            if (screen.Mode() == ScreenMode::Columns40) {
                run.sumScreen = screen;
                run.sawSumScreen = true;
            } else if (!run.sawSumScreen) {
                messageScreen = screen;
            }
        });
        run.platform.Type("kk");
        ASSERT_EQ(RunProgram([&] { WalkAway(run.context); }).status, 0) << "level=" << c.level;

        EXPECT_EQ(messageScreen.RowText(22), c.messageRow) << "level=" << c.level;
        ASSERT_TRUE(run.sawSumScreen) << "level=" << c.level;
        EXPECT_EQ(run.sumScreen.RowText(12), c.sumRow) << "level=" << c.level;
        EXPECT_EQ(run.sumScreen.At(12, 12).attribute.foreground, 4) << "level=" << c.level;
        EXPECT_TRUE(run.context.state.gameOver) << "level=" << c.level;
        EXPECT_EQ(run.console.screen().Mode(), ScreenMode::Columns80) << "level=" << c.level;
        const auto& delays = run.platform.Delays();
        EXPECT_EQ(std::count_if(delays.begin(), delays.end(), [](const auto& d) { return d.durationMs == 1400; }), 2)
            << "level=" << c.level;
    }
}

TEST_F(OutcomesTest, AWrongAnswerPaysTheGuaranteedSum) {
    struct Case {
        int level;
        std::string wonText;
    };
    const Case cases[] = {{1, "0"}, {5, "0"}, {6, "5000"}, {10, "5000"}, {11, "100 000"}, {15, "100 000"}};
    for (const Case& c : cases) {
        OutcomeRun run(c.level, 4);
        run.random.Add(1);
        run.platform.Type("kk");
        ASSERT_EQ(RunProgram([&] { WrongAnswer(run.context); }).status, 0) << "level=" << c.level;

        EXPECT_EQ(run.context.state.wonText, c.wonText) << "level=" << c.level;
        ASSERT_TRUE(run.sawSumScreen) << "level=" << c.level;
        EXPECT_EQ(run.sumScreen.RowText(12), SumRow("Vyhra: ", c.wonText + " Sk")) << "level=" << c.level;
        EXPECT_EQ(run.sumScreen.At(19, 12).attribute.foreground, 4) << "level=" << c.level;
        EXPECT_TRUE(run.context.state.gameOver) << "level=" << c.level;
    }
}

// The pauses of the two sequences that end a game, and what stands on the
// screen while each runs: the message in full, then the sum alone on the
// 40-column screen.
TEST_F(OutcomesTest, TheEndingSequencesPauseOnTheirMessageThenOnTheSum) {
    struct Case {
        const char* outcome;
        int level;
        std::vector<std::int64_t> pausesMs;  // other than the slide-in steps
        int messageRow;
        std::string message;
        std::string sumRow;
    };
    const Case cases[] = {
        {"wrong", 7, {2000, 1000}, 17, "Bohuzial, to nie je spravna odpoved", SumRow("Vyhra: ", "5000 Sk")},
        {"walk-away", 7, {1400, 1400}, 22, "Sam si tak rozhodol. Ahoj.", SumRow("Vyhra: ", "10 000 Sk")},
        {"walk-away", 1, {1400, 1400}, 22, "Sam si tak rozhodol. Ahoj.", SumRow("Vyhra: ", "Tak skoro?")},
    };
    for (const Case& c : cases) {
        OutcomeRun run(c.level, 4);
        std::map<std::int64_t, Screen> shownAtMs;
        run.platform.OnPresent([&](const Screen& screen, std::int64_t nowMs) { shownAtMs[nowMs] = screen; });
        run.random.Add(1);
        run.platform.Type("kk");
        const std::string outcome = c.outcome;
        ASSERT_EQ(RunProgram([&] {
                      if (outcome == "wrong") {
                          WrongAnswer(run.context);
                      } else {
                          WalkAway(run.context);
                      }
                  }).status,
                  0)
            << c.outcome;

        std::vector<DelayEvent> pauses;
        for (const DelayEvent& delay : run.platform.Delays()) {
            if (delay.durationMs != 15) {
                pauses.push_back(delay);
            }
        }
        std::vector<std::int64_t> durations;
        for (const DelayEvent& pause : pauses) {
            durations.push_back(pause.durationMs);
        }
        ASSERT_EQ(durations, c.pausesMs) << c.outcome << " level=" << c.level;
        const Screen& duringMessage = shownAtMs.at(pauses[0].startMs);
        EXPECT_EQ(duringMessage.Mode(), ScreenMode::Columns80) << c.outcome;
        EXPECT_EQ(duringMessage.RowText(c.messageRow), c.message) << c.outcome;
        const Screen& duringSum = shownAtMs.at(pauses[1].startMs);
        EXPECT_EQ(duringSum.Mode(), ScreenMode::Columns40) << c.outcome;
        EXPECT_EQ(duringSum.RowText(12), c.sumRow) << c.outcome << " level=" << c.level;
        // The thanks screen follows the sum's pause at once.
        const std::int64_t sumEndMs = pauses[1].startMs + pauses[1].durationMs;
        const auto& delays = run.platform.Delays();
        const auto thanks = std::find_if(delays.begin(), delays.end(),
                                         [&](const DelayEvent& delay) { return delay.startMs >= sumEndMs; });
        ASSERT_NE(thanks, delays.end()) << c.outcome;
        EXPECT_EQ(*thanks, (DelayEvent{sumEndMs, 15})) << c.outcome;
        EXPECT_EQ(shownAtMs.at(sumEndMs).RowText(2), ":") << "the thanks lead slides in from its end";
    }
}

TEST_F(OutcomesTest, WrongAnswerMessagesByDrawAndVersion) {
    struct Case {
        int draw;
        std::int16_t diacritics;
        std::string message;
        std::string title;
    };
    const Case cases[] = {
        {0, 4, "Mrzi ma to, ale toto je tvoja posledna odpoved", "Toto nie je spravna odpoved!"},
        {1, 4, "Bohuzial, to nie je spravna odpoved", "Toto nie je spravna odpoved!"},
        {2, 4, "Stastie sa k tebe obratilo chrbtom. Koniec!", "Toto nie je spravna odpoved!"},
        {3, 4, "Urcite to bola len nahoda, ale je to zle!", "Toto nie je spravna odpoved!"},
        {0, 3, "Mrzí ma to, ale toto je tvoja posledná odpoveď.", "Toto nie je správna odpoveď!"},
        {1, 3, "Bohužiaľ, to nie je správna odpoveď.", "Toto nie je správna odpoveď!"},
        {2, 3, "Šťastie sa k tebe obrátilo chrbtom. Končíš!", "Toto nie je správna odpoveď!"},
        {3, 3, "Určite to bola len náhoda, ale je to zle!", "Toto nie je správna odpoveď!"},
    };
    for (const Case& c : cases) {
        OutcomeRun run(7, c.diacritics);
        Screen messageScreen;
        run.platform.OnPresent([&](const Screen& screen, std::int64_t) {
            if (screen.Mode() == ScreenMode::Columns40) {
                run.sawSumScreen = true;
            } else if (!run.sawSumScreen) {
                messageScreen = screen;
            }
        });
        run.random.Add(c.draw);
        run.platform.Type("kk");
        ASSERT_EQ(RunProgram([&] { WrongAnswer(run.context); }).status, 0) << "draw=" << c.draw;
        EXPECT_EQ(messageScreen.RowText(17), c.message) << "draw=" << c.draw << " diacritics=" << c.diacritics;
        EXPECT_EQ(messageScreen.At(1, 17).attribute.foreground, 15) << "draw=" << c.draw;
        const std::string title = messageScreen.RowText(1);
        EXPECT_EQ(title.substr(title.find_first_not_of(' ')), c.title) << "draw=" << c.draw;
        EXPECT_EQ(run.random.Seeds().size(), 1u) << "one reseed before the draw";
    }
}

TEST_F(OutcomesTest, PraiseByDrawAndVersionWithTheCorrectOptionBlinkingGreen) {
    struct Case {
        int draw;
        std::int16_t diacritics;
        std::string praise;
        std::string title;
    };
    const Case cases[] = {
        {0, 4, "Este si v kresle posedis.", "No, klobuk dole."},
        {1, 4, "Samozrejme, ze je to spravne.", "No, klobuk dole."},
        {2, 4, "Dufam, ze si o tom nepochyboval.", "No, klobuk dole."},
        {3, 4, "A ty vies, ze je to spravne.", "No, klobuk dole."},
        {0, 3, "Ešte si v kresle posedíš.", "Vidím, že si dobrý/(á)."},
        {1, 3, "Samozrejme, že je to správne.", "Vidím, že si dobrý/(á)."},
        {2, 3, "Dúfam, že si o tom nepochyboval.", "Vidím, že si dobrý/(á)."},
        {3, 3, "A ty vieš, že je to správne.", "Vidím, že si dobrý/(á)."},
    };
    for (const Case& c : cases) {
        OutcomeRun run(3, c.diacritics);
        run.random.Add(c.draw);
        ASSERT_EQ(RunProgram([&] { CorrectAnswer(run.context); }).status, 0) << "draw=" << c.draw;
        const Screen& screen = run.console.screen();
        EXPECT_EQ(screen.RowText(17), c.praise) << "draw=" << c.draw << " diacritics=" << c.diacritics;
        EXPECT_EQ(screen.At(1, 17).attribute.foreground, 15);
        const std::string title = screen.RowText(1);
        EXPECT_EQ(title.substr(title.find_first_not_of(' ')), c.title) << "draw=" << c.draw;
        EXPECT_EQ(RegionText(screen, 10, 20, 32), "B: Bratislava");
        EXPECT_EQ(screen.At(20, 10).attribute, (Attribute{2, 0, true})) << "blinking green (130)";
        EXPECT_FALSE(run.context.state.gameOver);
        // 200 ms after the title, then the praise, then 2000 ms.
        const auto& delays = run.platform.Delays();
        ASSERT_FALSE(delays.empty());
        EXPECT_EQ(delays.front().durationMs, 200);
        EXPECT_EQ(delays.back().durationMs, 2000);
    }
}

std::vector<int> Frequencies(const FakePlatform& platform) {
    std::vector<int> frequencies;
    for (const auto& tone : platform.Tones()) {
        if (tone.frequencyHz != 1000 || tone.durationMs != 7) {  // not a slide-in click
            frequencies.push_back(tone.frequencyHz);
        }
    }
    return frequencies;
}

TEST_F(OutcomesTest, TheCorrectAnswerPlaysTheFanfareOnGuaranteedLevelsAndTheRisingMotifElsewhere) {
    const std::vector<int> rising = {600, 650, 700, 750, 800, 850, 900, 1000};
    const std::vector<int> fanfare = {400, 500, 500, 600, 700, 700, 1000};
    struct Case {
        int level;
        std::int16_t sound;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {1, 3, rising},   {4, 3, rising},  {5, 3, fanfare}, {6, 3, rising},
        {10, 3, fanfare}, {14, 3, rising}, {5, 4, {}},      {7, 0, {}},
    };
    for (const Case& c : cases) {
        OutcomeRun run(c.level, 4);
        run.context.settings.sound = c.sound;
        run.random.Add(0);
        ASSERT_EQ(RunProgram([&] { CorrectAnswer(run.context); }).status, 0) << "level=" << c.level;
        EXPECT_EQ(Frequencies(run.platform), c.expected) << "level=" << c.level << " sound=" << c.sound;
    }
}

// --- The winning sequence ------------------------------------------------

TEST(BlockLetters, TheWordFillsRowsTenToSeventeenFromColumnFiveToSeventyOneWithEverySymbolOnce) {
    const std::vector<SymbolPlace> places = BlockWordPlaces();
    std::set<std::pair<int, int>> distinct;
    int leftmost = 80;
    int rightmost = 1;
    for (const SymbolPlace& place : places) {
        EXPECT_GE(place.row, 10);
        EXPECT_LE(place.row, 17);
        distinct.insert({place.column, place.row});
        leftmost = std::min(leftmost, place.column);
        rightmost = std::max(rightmost, place.column);
    }
    EXPECT_EQ(distinct.size(), places.size()) << "no symbol is drawn twice";
    EXPECT_EQ(leftmost, 5);
    EXPECT_EQ(rightmost, 71);

    // Letter after letter from left to right, each within its own columns
    // and eight rows high.
    std::size_t next = 0;
    int previousRight = 0;
    for (const BlockLetter& letter : kKvizomatLetters) {
        EXPECT_GT(letter.leftColumn, previousRight) << "letter=" << letter.letter;
        std::set<int> rows;
        for (int stroke = 0; stroke < letter.strokeCount; ++stroke) {
            for (const SymbolPlace& place : StrokePlaces(letter, letter.strokes[static_cast<std::size_t>(stroke)])) {
                ASSERT_LT(next, places.size());
                EXPECT_EQ(places[next++], place) << "letter=" << letter.letter;
                EXPECT_GE(place.column, letter.leftColumn) << "letter=" << letter.letter;
                EXPECT_LT(place.column, letter.leftColumn + letter.width) << "letter=" << letter.letter;
                rows.insert(place.row);
            }
        }
        EXPECT_EQ(rows.size(), 8u) << "letter=" << letter.letter;
        previousRight = letter.leftColumn + letter.width - 1;
    }
    EXPECT_EQ(next, places.size());
}

TEST(BlockLetters, ASlantedStrokeStepsOneCellAtATimeAlongItsLongerAxis) {
    struct Case {
        Stroke stroke;
        std::vector<SymbolPlace> expected;
    };
    const BlockLetter origin{'X', 1, 8, 0, {}};
    const Case cases[] = {
        {{0, 0, 0, 2}, {{1, 10}, {1, 11}, {1, 12}}},          {{2, 0, 0, 0}, {{3, 10}, {2, 10}, {1, 10}}},
        {{0, 0, 2, 2}, {{1, 10}, {2, 11}, {3, 12}}},          {{0, 0, 1, 3}, {{1, 10}, {1, 11}, {2, 12}, {2, 13}}},
        {{3, 0, 0, 1}, {{4, 10}, {3, 10}, {2, 11}, {1, 11}}}, {{4, 4, 4, 4}, {{5, 14}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StrokePlaces(origin, c.stroke), c.expected)
            << "from " << c.stroke.fromColumn << "," << c.stroke.fromRow << " to " << c.stroke.toColumn << ","
            << c.stroke.toRow;
    }
}

TEST_F(OutcomesTest, TheWinningWordIsDrawnInTheDrawnColourAndSymbolBeepingForEverySymbolEvenWithSoundOff) {
    struct Case {
        int colorDraw;
        int symbolDraw;
        int color;
        std::uint8_t glyph;
    };
    const Case cases[] = {{0, 0, 2, '!'}, {1, 1, 3, '@'}, {2, 2, 7, '$'}, {3, 3, 9, '*'},
                          {4, 4, 10, 30}, {5, 5, 11, 31}, {6, 6, 12, 2},  {7, 0, 14, '!'}};
    const std::vector<SymbolPlace> places = BlockWordPlaces();
    for (const Case& c : cases) {
        OutcomeRun run(15, 4);
        run.context.state.unlimitedLifelines = true;  // no record: the test is about the drawing
        run.random.Add(c.colorDraw);
        run.random.Add(c.symbolDraw);
        Screen winningScreen;
        run.platform.OnPresent([&](const Screen& screen, std::int64_t) {
            if (screen.RowText(1).empty() && !screen.RowText(22).empty()) {
                winningScreen = screen;
            }
        });
        // Typed late, so the screen is shown while the win waits for it.
        run.platform.At(60000).Type("xkk");
        ASSERT_EQ(RunProgram([&] { WinningSequence(run.context); }).status, 0) << "color=" << c.colorDraw;

        for (const SymbolPlace& place : places) {
            const Cell& cell = winningScreen.At(place.column, place.row);
            EXPECT_EQ(cell.glyph, c.glyph) << "column=" << place.column << " row=" << place.row;
            EXPECT_EQ(cell.attribute, (Attribute{static_cast<std::uint8_t>(c.color), 0, false}));
        }
        int symbols = 0;
        for (int row = 1; row <= 25; ++row) {
            for (int column = 1; column <= 80; ++column) {
                symbols += row != 22 && winningScreen.At(column, row).glyph != ' ' ? 1 : 0;
            }
        }
        EXPECT_EQ(symbols, static_cast<int>(places.size())) << "nothing else is drawn";

        std::vector<ToneEvent> beeps;
        for (const auto& tone : run.platform.Tones()) {
            if (tone.frequencyHz == 500) {
                beeps.push_back(tone);
            }
        }
        ASSERT_EQ(beeps.size(), places.size());
        for (std::size_t i = 1; i < beeps.size(); ++i) {
            EXPECT_EQ(beeps[i].startMs - beeps[i - 1].startMs, 100) << "symbol=" << i;
            EXPECT_EQ(beeps[i].durationMs, 50) << "symbol=" << i;
        }
        EXPECT_TRUE(run.context.state.gameOver);
    }
}

TEST_F(OutcomesTest, TheWinnerLineStandsOnRowTwentyTwoBetweenTwoArrows) {
    struct Case {
        std::int16_t diacritics;
        std::string row;
    };
    const Case cases[] = {
        {4, std::string(17, ' ') + "↑   Hej, Fero. Stal si sa jednym z nich.  ↑"},
        {3, std::string(17, ' ') + "↑   Hej, Fero. Stal si sa jednym z nich.    ↑"},
    };
    for (const Case& c : cases) {
        OutcomeRun run(15, c.diacritics);
        run.context.state.unlimitedLifelines = true;
        run.random.Add(0);
        run.random.Add(0);
        Screen winningScreen;
        std::pair<int, int> cursor;
        run.platform.OnPresent([&](const Screen& screen, std::int64_t) {
            if (screen.RowText(1).empty() && !screen.RowText(22).empty()) {
                winningScreen = screen;
                cursor = {screen.CursorColumn(), screen.CursorRow()};
            }
        });
        run.platform.At(60000).Type("xkk");
        ASSERT_EQ(RunProgram([&] { WinningSequence(run.context); }).status, 0);
        EXPECT_EQ(winningScreen.RowText(22), c.row) << "diacritics=" << c.diacritics;
        EXPECT_EQ(winningScreen.At(18, 22).attribute.foreground, 2);
        EXPECT_EQ(cursor, std::make_pair(22, 22)) << "the cursor waits for the key at (22, 22)";
    }
}

TEST_F(OutcomesTest, AWinAppendsTheRecordUnlessLifelinesAreUnlimited) {
    struct Case {
        bool unlimited;
        std::size_t grownBy;
    };
    const Case cases[] = {{false, 61}, {true, 0}};
    for (const Case& c : cases) {
        PutHallOfFame("B" + std::string(19, 'x') + "#");
        OutcomeRun run(15, 4);
        run.context.state.playerName = "Eva";
        run.context.state.unlimitedLifelines = c.unlimited;
        run.random.Add(0);
        run.random.Add(0);
        for (int filler = 0; filler < 57 && !c.unlimited; ++filler) {
            run.random.Add(filler);
        }
        run.platform.Type("xkk");
        ASSERT_EQ(RunProgram([&] { WinningSequence(run.context); }).status, 0) << "unlimited=" << c.unlimited;
        EXPECT_EQ(HallOfFameBytes().size(), 21 + c.grownBy) << "unlimited=" << c.unlimited;
        EXPECT_TRUE(run.random.Done()) << "unlimited=" << c.unlimited;
        // The hall of fame that closes the game lists the new winner.
        EXPECT_EQ(run.console.screen().RowText(6), c.unlimited ? "" : "Eva") << "unlimited=" << c.unlimited;
        EXPECT_EQ(run.console.screen().RowText(5), "B");
    }
}

TEST_F(OutcomesTest, AWinWithoutAHallOfFameEndsWithStatusTwoAndCreatesNoFile) {
    std::filesystem::remove(std::string(kHallOfFameFileName));
    OutcomeRun run(15, 4);
    run.random.Add(0);
    run.random.Add(0);
    run.platform.Type("xkk");
    const ProgramOutcome outcome = RunProgram([&] { WinningSequence(run.context); });
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.errorLine, (Folder() / "kvizomat.lhm").string() + ": No such file or directory (error 2)");
    EXPECT_FALSE(std::filesystem::exists(std::string(kHallOfFameFileName)));
}

TEST_F(OutcomesTest, AnExtendedKeyAfterTheWinClosesBothEndScreens) {
    OutcomeRun run(15, 4);
    run.context.state.unlimitedLifelines = true;
    run.random.Add(0);
    run.random.Add(0);
    run.platform.Press(Scan::Down).Press(Scan::F1);
    ASSERT_EQ(RunProgram([&] { WinningSequence(run.context); }).status, 0);
    EXPECT_TRUE(run.platform.ScriptDone());
    EXPECT_EQ(run.console.screen().RowText(1).find("Kvizomatom sa stali:") != std::string::npos, true);
}

}  // namespace
}  // namespace kvizomat::game
