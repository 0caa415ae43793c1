// Whole games on the test double, level after level as the main loop plays
// them: the question screen at the moments that matter (golden screens of
// levels 1 and 15, the information column of level 10), the current level's
// bar, the pauses, the version of the bank's texts, a game won by a
// three-letter name, and games lost or left at chosen levels.
#include "game/info_column.h"
#include "game/level.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "common/data/question_file.h"
#include "game/ladders.h"
#include "game/main_loop.h"
#include "game/question_screen.h"
#include "tests/game/game_rig.h"

namespace kvizomat::game {
namespace {

using namespace kvizomat::testing;

// The bank entry each level of the scripted games draws.
constexpr std::array<int, 15> kEntries = {1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2, 3, 4, 3};

enum class Ending { Wrong, WalkAway };

// One level on a rig of its own.
struct LevelRun : GameRig {
    LevelRun() {
        context.state.playerName = "Fero";
        context.settings.sound = kSettingOff;
    }
};

class LevelTest : public GamePlayTest {
protected:
    void SetUp() override {
        GamePlayTest::SetUp();
        context.settings.sound = kSettingOff;
        // The question screen of each level as it stands once its prompt is
        // drawn, and the last 80-column screen before a sum is announced.
        platform.OnPresent([this](const Screen& screen, std::int64_t) {
            if (screen.Mode() == ScreenMode::Columns40) {
                sumScreen = screen;
                sumShown = true;
                return;
            }
            if (!sumShown) {
                lastQuestionScreen = screen;
            }
            // The prompt slides in from its end; its first letter comes last.
            if (screen.At(1, 13).glyph == 'T' && !promptScreens.contains(context.state.level)) {
                promptScreens.emplace(context.state.level, screen);
            }
        });
    }

    char CorrectKey(int level) const {
        return static_cast<char>(PlainBank(level, kEntries[static_cast<std::size_t>(level - 1)]).correctLetter);
    }

    // Correct answers up to the level before lastLevel (each in lower case,
    // which answers as well), then the ending on lastLevel.
    void ScriptGameEndingAt(int lastLevel, Ending ending) {
        for (int level = 1; level < lastLevel; ++level) {
            ScriptCorrectLevel(kEntries[static_cast<std::size_t>(level - 1)]);
            platform.Press(static_cast<std::uint8_t>(CorrectKey(level) - 'A' + 'a'));
        }
        const int entry = kEntries[static_cast<std::size_t>(lastLevel - 1)];
        if (ending == Ending::Wrong) {
            ScriptWrongLevel(entry);
            platform.Press(static_cast<std::uint8_t>(WrongLetterFor(CorrectKey(lastLevel))));
        } else {
            ScriptWalkAwayLevel(entry);
            platform.Press(kKeyCtrlQ);
        }
        platform.Press(Scan::Down);  // closes the thanks and hall-of-fame screens
    }

    int PlayGame() {
        int lastLevel = 0;
        const ProgramOutcome outcome = RunProgram([&] { lastLevel = PlayLevels(context, RealGameSteps()); });
        EXPECT_EQ(outcome.status, 0) << outcome.errorLine;
        return lastLevel;
    }

    // Columns 56 to 80 of a screen, one row per line, trailing blanks removed.
    static std::vector<std::string> InfoColumn(const Screen& screen) {
        std::vector<std::string> rows;
        for (int row = 1; row <= kScreenRows; ++row) {
            std::string text = RegionText(screen, row, 56, 80);
            text.erase(text.find_last_not_of(' ') + 1);
            rows.push_back(text);
        }
        return rows;
    }

    std::map<int, Screen> promptScreens;
    Screen lastQuestionScreen;
    Screen sumScreen;
    bool sumShown = false;
};

TEST_F(LevelTest, AWholeGameWonByAThreeLetterNameAddsItsSixtyOneBytes) {
    context.state.playerName = "Eva";
    PutHallOfFame("J" + std::string(19, 'z') + "#");
    for (int level = 1; level <= 14; ++level) {
        ScriptCorrectLevel(kEntries[static_cast<std::size_t>(level - 1)]);
        platform.Press(static_cast<std::uint8_t>(CorrectKey(level)));
    }
    for (const int value : {0, kEntries[14] - 1, 0}) {  // source, entry, confirmation line
        random.Add(value);
    }
    random.Add(3);  // light blue
    random.Add(4);  // the triangle
    for (int filler = 0; filler < 57; ++filler) {
        random.Add(filler);
    }
    platform.Press(static_cast<std::uint8_t>(CorrectKey(15)));
    platform.Type("x");          // after the winning screen
    platform.Press(Scan::Down);  // closes both end screens

    EXPECT_EQ(PlayGame(), 15);
    EXPECT_TRUE(context.state.gameOver);
    EXPECT_TRUE(random.Done());
    EXPECT_TRUE(platform.ScriptDone());
    const std::string bytes = HallOfFameBytes();
    ASSERT_EQ(bytes.size(), 21u + 61u);
    EXPECT_EQ(bytes.substr(21, 1) + bytes.substr(41, 1) + bytes.substr(61, 1), "Eva");
    EXPECT_EQ(bytes.back(), '#');
    EXPECT_EQ(console.screen().RowText(5), "J");
    EXPECT_EQ(console.screen().RowText(6), "Eva");
    for (int level = 1; level <= 15; ++level) {
        EXPECT_TRUE(promptScreens.contains(level)) << "level=" << level;
    }
}

TEST_F(LevelTest, TheQuestionScreenOfLevelOne) {
    ScriptGameEndingAt(1, Ending::WalkAway);
    EXPECT_EQ(PlayGame(), 1);
    ASSERT_TRUE(promptScreens.contains(1));
    const std::vector<std::string> expected = {
        RowOf({{27, "Kvizomat 2001  Version 1.9"}}),
        RowOf({{56, "║"}, {59, "Hrac:"}}),
        RowOf({{56, "║"}, {59, "Fero"}}),
        RowOf({{56, "║"}}),
        RowOf({{56, "║"}, {59, "F1 - Zolik"}}),
        RowOf({{56, "║( 1 )  ( 2 )  ( 3 )"}}),
        RowOf({{56, "║"}, {59, "Ctrl+Q - Koncim"}}),
        RowOf({{1, "Kolko stran ma trojuholnik?"}, {56, "║"}}),
        RowOf({{56, "║"}}),
        RowOf({{1, "A: 2"}, {20, "B: 3"}, {56, "║"}, {58, "15:   5 000 000"}}),
        RowOf({{1, "C: 4"}, {20, "D: 5"}, {56, "║"}, {58, "14:   2 000 000"}}),
        RowOf({{56, "║"}, {58, "13:   1 000 000"}}),
        RowOf({{1, "Tvoja odpoved:"}, {56, "║"}, {58, "12:   400 000"}}),
        RowOf({{56, "║"}, {58, "11:   200 000"}}),
        RowOf({{56, "║"}, {58, "10:   100 000"}}),
        RowOf({{56, "║"}, {59, "9:   60 000"}}),
        RowOf({{56, "║"}, {59, "8:   35 000"}}),
        RowOf({{56, "║"}, {59, "7:   20 000"}}),
        RowOf({{56, "║"}, {59, "6:   10 000"}}),
        RowOf({{56, "║"}, {59, "5:   5000"}}),
        RowOf({{56, "║"}, {59, "4:   3000"}}),
        RowOf({{56, "║"}, {59, "3:   2000"}}),
        RowOf({{56, "║"}, {59, "2:   1000"}}),
        RowOf({{56, "║"}, {59, "1:   500"}}),
        RowOf({{56, "║"}}),
    };
    std::string golden;
    for (const std::string& row : expected) {
        golden += (golden.empty() ? "" : "\n") + row;
    }
    EXPECT_EQ(promptScreens.at(1).Text(), golden);
}

TEST_F(LevelTest, TheQuestionScreenOfLevelFifteenWithDiacritics) {
    context.settings.diacritics = kSettingOn;
    ScriptGameEndingAt(15, Ending::WalkAway);
    EXPECT_EQ(PlayGame(), 15);
    ASSERT_TRUE(promptScreens.contains(15));
    const std::vector<std::string> expected = {
        RowOf({{27, "Kvizomat 2001  Version 1.9"}}),
        RowOf({{56, "║"}, {59, "Hráč:"}}),
        RowOf({{56, "║"}, {59, "Fero"}}),
        RowOf({{56, "║"}}),
        RowOf({{56, "║"}, {59, "F1 - Žolík"}}),
        RowOf({{56, "║"}, {59, "( 1 )  ( 2 )  ( 3 )"}}),
        RowOf({{56, "║"}, {59, "Ctrl+Q - Končím"}}),
        RowOf({{1, "V ktorom roku bola spustená 1. elektráreň?"}, {56, "║"}}),
        RowOf({{56, "║"}}),
        RowOf({{1, "A: 1920"}, {20, "B: 1870"}, {56, "║"}, {57, " 15:   5 000 000"}}),
        RowOf({{1, "C: 1880"}, {20, "D: 1930"}, {56, "║"}, {58, "14: ♦ 2 000 000"}}),
        RowOf({{56, "║"}, {58, "13: ♦ 1 000 000"}}),
        RowOf({{1, "Tvoja odpoveď:"}, {56, "║"}, {58, "12: ♦ 400 000"}}),
        RowOf({{56, "║"}, {58, "11: ♦ 200 000"}}),
        RowOf({{56, "║"}, {58, "10: ♦ 100 000"}}),
        RowOf({{56, "║"}, {59, "9: ♦ 60 000"}}),
        RowOf({{56, "║"}, {59, "8: ♦ 35 000"}}),
        RowOf({{56, "║"}, {59, "7: ♦ 20 000"}}),
        RowOf({{56, "║"}, {59, "6: ♦ 10 000"}}),
        RowOf({{56, "║"}, {59, "5: ♦ 5000"}}),
        RowOf({{56, "║"}, {59, "4: ♦ 3000"}}),
        RowOf({{56, "║"}, {59, "3: ♦ 2000"}}),
        RowOf({{56, "║"}, {59, "2: ♦ 1000"}}),
        RowOf({{56, "║"}, {59, "1: ♦ 500"}}),
        RowOf({{56, "║"}}),
    };
    std::string golden;
    for (const std::string& row : expected) {
        golden += (golden.empty() ? "" : "\n") + row;
    }
    EXPECT_EQ(promptScreens.at(15).Text(), golden);
}

TEST_F(LevelTest, TheInformationColumnOfLevelTenWithItsMarksColoursAndBar) {
    context.state.lifelinesUsed = 13;
    context.settings.passedMark = '*';
    context.settings.infoBarBackground = 5;
    ScriptGameEndingAt(10, Ending::WalkAway);
    EXPECT_EQ(PlayGame(), 10);
    ASSERT_TRUE(promptScreens.contains(10));
    const Screen& screen = promptScreens.at(10);
    const std::vector<std::string> expected = {
        "",
        "║  Hrac:",
        "║  Fero",
        "║",
        "║  F1 - Zolik",
        "║       ( 2 )",
        "║  Ctrl+Q - Koncim",
        "║",
        "║",
        "║ 15:   5 000 000",
        "║ 14:   2 000 000",
        "║ 13:   1 000 000",
        "║ 12:   400 000",
        "║ 11:   200 000",
        "║ 10:   100 000",
        "║  9: * 60 000",
        "║  8: * 35 000",
        "║  7: * 20 000",
        "║  6: * 10 000",
        "║  5: * 5000",
        "║  4: * 3000",
        "║  3: * 2000",
        "║  2: * 1000",
        "║  1: * 500",
        "║",
    };
    const std::vector<std::string> actual = InfoColumn(screen);
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t row = 1; row < expected.size(); ++row) {
        EXPECT_EQ(actual[row], expected[row]) << "row=" << row + 1;
    }
    // Each ladder row in the colour of its group; the bar on its background
    // from column 57 to column 77.
    const Settings& settings = context.settings;
    for (int level = 1; level <= 15; ++level) {
        const int row = 25 - level;
        const int column = level <= 9 ? 59 : 58;
        EXPECT_EQ(screen.At(column, row).attribute.foreground, LevelColor(settings, level)) << "level=" << level;
        EXPECT_EQ(screen.At(60, row).glyph, ':') << "level=" << level;
    }
    for (int column = 57; column <= 77; ++column) {
        EXPECT_EQ(screen.At(column, 15).attribute.background, 5) << "column=" << column;
        EXPECT_EQ(screen.At(column, 15).attribute.foreground, settings.guaranteedColor) << "column=" << column;
    }
    EXPECT_EQ(screen.At(78, 15).attribute.background, 0);
    EXPECT_EQ(screen.At(56, 15).attribute.background, 0);
    EXPECT_EQ(screen.At(59, 2).attribute.foreground, 15);
    EXPECT_EQ(screen.At(59, 3).attribute.foreground, 2);
    EXPECT_EQ(screen.At(56, 9).attribute.foreground, 15);
    // The question is written in the colour of the level's group.
    EXPECT_EQ(screen.At(1, 8).attribute.foreground, settings.guaranteedColor);
}

// Four distinct colours, so a row in the wrong group shows.
TEST_F(LevelTest, EachLadderRowAndTheQuestionTakeTheColourOfTheirLevelsGroup) {
    Settings& settings = context.settings;
    settings.infoColor1to4 = 3;
    settings.infoColor6to9 = 5;
    settings.infoColor11to14 = 6;
    settings.guaranteedColor = 13;
    struct Case {
        int level;
        int color;
    };
    const Case cases[] = {
        {1, 3}, {2, 3},   {3, 3},  {4, 3},  {5, 13}, {6, 5},  {7, 5},   {8, 5},
        {9, 5}, {10, 13}, {11, 6}, {12, 6}, {13, 6}, {14, 6}, {15, 13},
    };
    for (const Case& c : cases) {
        context.state.level = c.level;
        DrawInfoColumn(context);
        // What the level procedure writes next comes in the level's colour.
        console.MoveCursor(1, 8);
        console.Write("?");
        EXPECT_EQ(At(1, 8).attribute.foreground, c.color) << "level=" << c.level;
        for (const Case& row : cases) {
            const int column = row.level <= 9 ? 59 : 58;
            for (int offset = 0; offset < 4; ++offset) {
                EXPECT_EQ(At(column + offset, 25 - row.level).attribute.foreground, row.color)
                    << "level=" << c.level << " ladder row of level " << row.level << " offset=" << offset;
            }
        }
    }
}

// The name has columns 59 to 80; the rest goes on at column 1 of row 4.
TEST_F(LevelTest, ALongPlayerNameRunsOnAtTheStartOfRowFour) {
    struct Case {
        std::string name;
        std::string row3;  // from column 59
        std::string row4;  // from column 1, up to the double line
    };
    const Case cases[] = {
        {"Fero", "Fero", ""},
        {"Abcdefghijklmnopqrstuv", "Abcdefghijklmnopqrstuv", ""},
        {"Abcdefghijklmnopqrstuvw", "Abcdefghijklmnopqrstuv", "w"},
        {"Abcdefghijklmnopqrstuvwxyz0123", "Abcdefghijklmnopqrstuv", "wxyz0123"},
    };
    for (const Case& c : cases) {
        context.state.playerName = c.name;
        DrawInfoColumn(context);
        std::string row3 = Region(3, 59, 80);
        row3.erase(row3.find_last_not_of(' ') + 1);
        std::string row4 = Region(4, 1, 55);
        row4.erase(row4.find_last_not_of(' ') + 1);
        EXPECT_EQ(row3, c.row3) << "name=" << c.name;
        EXPECT_EQ(row4, c.row4) << "name=" << c.name;
        if (!c.row4.empty()) {
            EXPECT_EQ(At(1, 4).attribute.foreground, 2) << "name=" << c.name;
        }
        EXPECT_EQ(Region(4, 56, 56), "║") << "name=" << c.name;
    }
}

TEST_F(LevelTest, TheLifelineSlotsKeepTheirPlaces) {
    struct Case {
        int lifelinesUsed;
        std::int16_t diacritics;
        std::vector<std::string> rows5to7;  // from column 57
    };
    const Case cases[] = {
        {0, 4, {"  F1 - Zolik", "( 1 )  ( 2 )  ( 3 )", "  Ctrl+Q - Koncim"}},
        {1, 4, {"  F1 - Zolik", "       ( 2 )  ( 3 )", "  Ctrl+Q - Koncim"}},
        {2, 4, {"  F1 - Zolik", "( 1 )         ( 3 )", "  Ctrl+Q - Koncim"}},
        {3, 4, {"  F1 - Zolik", "( 1 )  ( 2 )", "  Ctrl+Q - Koncim"}},
        {12, 4, {"  F1 - Zolik", "              ( 3 )", "  Ctrl+Q - Koncim"}},
        {13, 4, {"  F1 - Zolik", "       ( 2 )", "  Ctrl+Q - Koncim"}},
        {23, 4, {"  F1 - Zolik", "( 1 )", "  Ctrl+Q - Koncim"}},
        {123, 4, {"  Ctrl+Q - Koncim", "", ""}},
        {0, 3, {"  F1 - Žolík", "  ( 1 )  ( 2 )  ( 3 )", "  Ctrl+Q - Končím"}},
        {1, 3, {"  F1 - Žolík", "         ( 2 )  ( 3 )", "  Ctrl+Q - Končím"}},
        {2, 3, {"  F1 - Žolík", "  ( 1 )         ( 3 )", "  Ctrl+Q - Končím"}},
        {3, 3, {"  F1 - Žolík", "  ( 1 )  ( 2 )", "  Ctrl+Q - Končím"}},
        {12, 3, {"  F1 - Žolík", "                ( 3 )", "  Ctrl+Q - Končím"}},
        {13, 3, {"  F1 - Žolík", "         ( 2 )", "  Ctrl+Q - Končím"}},
        {23, 3, {"  F1 - Žolík", "  ( 1 )", "  Ctrl+Q - Končím"}},
        {123, 3, {"  Ctrl+Q - Končím", "", ""}},
    };
    for (const Case& c : cases) {
        context.state.lifelinesUsed = c.lifelinesUsed;
        context.settings.diacritics = c.diacritics;
        DrawInfoColumn(context);
        for (int row = 5; row <= 7; ++row) {
            std::string text = Region(row, 57, 80);
            text.erase(text.find_last_not_of(' ') + 1);
            EXPECT_EQ(text, c.rows5to7[static_cast<std::size_t>(row - 5)])
                << "lifelinesUsed=" << c.lifelinesUsed << " diacritics=" << c.diacritics << " row=" << row;
        }
    }
}

TEST_F(LevelTest, TheCurrentLevelsBarEndsAtColumnSeventySeven) {
    struct Case {
        int level;
        int row;
        int firstColumn;
        std::string text;
        std::string prize;  // the level's sum, as the state keeps it
    };
    const Case cases[] = {
        {1, 24, 58, " 1:   500           ", "500"},         {2, 23, 58, " 2:   1000          ", "1000"},
        {9, 16, 58, " 9:   60 000        ", "60 000"},      {10, 15, 57, " 10:   100 000       ", "100 000"},
        {13, 12, 57, " 13:   1 000 000     ", "1 000 000"}, {15, 10, 57, " 15:   5 000 000     ", "5 000 000"},
    };
    for (const Case& c : cases) {
        LevelRun game;
        game.context.state.level = c.level - 1;
        game.context.settings.infoBarBackground = 6;
        game.random.Add(1);
        game.random.Add(0);
        game.platform.Press(kKeyCtrlQ).Press(Scan::Down);
        ASSERT_EQ(RunProgram([&] { PlayLevel(game.context, c.level); }).status, 0) << "level=" << c.level;
        const Screen bar = game.LastFrameBeforeColumns40();
        EXPECT_EQ(RegionText(bar, c.row, c.firstColumn, 77), c.text) << "level=" << c.level;
        EXPECT_EQ(bar.At(c.firstColumn - 1, c.row).attribute.background, 0) << "level=" << c.level;
        EXPECT_EQ(bar.At(78, c.row).attribute.background, 0) << "level=" << c.level;
        for (int column = c.firstColumn; column <= 77; ++column) {
            EXPECT_EQ(bar.At(column, c.row).attribute.background, 6) << "level=" << c.level << " column=" << column;
        }
        EXPECT_EQ(game.context.state.level, c.level);
        EXPECT_EQ(game.context.state.levelText, std::to_string(c.level));
        EXPECT_EQ(game.context.state.prizeText, c.prize);
    }
}

// A bank question goes straight on to the options on level 1 and after a
// pause of 1000 ms on the later levels.
TEST_F(LevelTest, OnlyLevelsAfterTheFirstPauseBetweenTheQuestionAndTheOptions) {
    for (const int level : {1, 2, 7, 15}) {
        LevelRun game;
        game.context.state.level = level - 1;
        game.random.Add(1);
        game.random.Add(0);
        game.platform.At(100000).Press(kKeyCtrlQ).Press(Scan::Down);
        ASSERT_EQ(RunProgram([&] { PlayLevel(game.context, level); }).status, 0) << "level=" << level;
        const std::size_t questionSteps = PlainBank(level, 1).question.size();
        const auto& delays = game.platform.Delays();
        ASSERT_GT(delays.size(), questionSteps + 3);
        EXPECT_EQ(delays.front().startMs, 0) << "the question starts at once";
        for (std::size_t step = 0; step < questionSteps; ++step) {
            EXPECT_EQ(delays[step].durationMs, 15) << "level=" << level << " step=" << step;
        }
        std::vector<std::int64_t> next;
        for (std::size_t i = questionSteps; i < questionSteps + 3; ++i) {
            next.push_back(delays[i].durationMs);
        }
        const std::vector<std::int64_t> expected =
            level == 1 ? std::vector<std::int64_t>{1000, 15, 15} : std::vector<std::int64_t>{1000, 1000, 15};
        EXPECT_EQ(next, expected) << "level=" << level;
    }
}

TEST_F(LevelTest, TheBanksVersionFollowsTheDiacriticsSettingAndItsSourceTheQuestionSourceSetting) {
    struct Case {
        std::int16_t diacritics;
        std::int16_t questionSource;
        int sourceDraw;
        bool withDiacritics;
    };
    const Case cases[] = {
        {3, 4, 0, true},  {3, 4, 1, true}, {4, 4, 0, false}, {0, 4, 1, false},
        {5, 4, 1, false}, {3, 5, 1, true}, {4, 0, 1, false},
    };
    for (const Case& c : cases) {
        LevelRun game;
        game.context.settings.diacritics = c.diacritics;
        game.context.settings.questionSource = c.questionSource;
        game.random.Add(c.sourceDraw);
        game.random.Add(3);  // entry 4
        game.platform.Press(kKeyCtrlQ).Press(Scan::Down);
        ASSERT_EQ(RunProgram([&] { PlayLevel(game.context, 1); }).status, 0) << "diacritics=" << c.diacritics;
        const BankEntry& entry = BuiltinBankEntry(1, 4);
        const BankVersion& version = c.withDiacritics ? entry.withDiacritics : entry.plain;
        const Question& question = game.context.question;
        EXPECT_EQ(question.questionText, version.question) << "diacritics=" << c.diacritics;
        EXPECT_EQ(question.optionA, version.optionA);
        EXPECT_EQ(question.optionB, version.optionB);
        EXPECT_EQ(question.optionC, version.optionC);
        EXPECT_EQ(question.optionD, version.optionD);
        EXPECT_EQ(question.revealText, version.reveal);
        const std::array<std::string_view, 4> options = {version.optionA, version.optionB, version.optionC,
                                                         version.optionD};
        EXPECT_EQ(question.correctText, options[static_cast<std::size_t>(version.correctLetter - 'A')]);
        EXPECT_EQ(game.random.Seeds().size(), 1u) << "one reseed before the source and the entry";
        EXPECT_TRUE(game.random.Done());
    }
}

TEST_F(LevelTest, EveryLevelStartsWithoutTheLifelineStateOfTheQuestionBefore) {
    for (const int level : {1, 2, 11}) {
        LevelRun game;
        GameState& state = game.context.state;
        state.level = level == 1 ? 15 : level - 1;  // a replay starts again at 1
        state.lifelinesUsed = 12;
        state.questionLifelinesUsed = 1;
        state.fiftyFiftyUsed = true;
        state.fiftyFiftyAnswered = true;
        state.removedOptions = {"x", "y"};
        state.removedOptionNames = {"alfa", "beta"};
        state.survivingWrongOption = "z";
        state.audienceBarEnd = 44;
        game.random.Add(1);
        game.random.Add(0);
        std::optional<GameState> atPrompt;
        game.platform.OnPresent([&](const Screen& screen, std::int64_t) {
            if (screen.At(1, 13).glyph == 'T' && !atPrompt) {
                atPrompt = game.context.state;
            }
        });
        game.platform.Press(kKeyCtrlQ).Press(Scan::Down);
        ASSERT_EQ(RunProgram([&] { PlayLevel(game.context, level); }).status, 0) << "level=" << level;
        ASSERT_TRUE(atPrompt.has_value());
        EXPECT_EQ(atPrompt->level, level);
        EXPECT_EQ(atPrompt->lifelinesUsed, 12) << "the game's lifelines stay used";
        EXPECT_EQ(atPrompt->questionLifelinesUsed, 0) << "level=" << level;
        EXPECT_FALSE(atPrompt->fiftyFiftyUsed) << "level=" << level;
        EXPECT_FALSE(atPrompt->fiftyFiftyAnswered) << "level=" << level;
        EXPECT_EQ(atPrompt->removedOptions, (std::array<std::string, 2>{})) << "level=" << level;
        EXPECT_EQ(atPrompt->removedOptionNames, (std::array<std::string, 2>{})) << "level=" << level;
        EXPECT_TRUE(atPrompt->survivingWrongOption.empty()) << "level=" << level;
        EXPECT_EQ(atPrompt->audienceBarEnd, 0) << "level=" << level;
    }
}

// A question from the file is shown by the file's reader and gets no pause
// of its own before the options.
TEST_F(LevelTest, AFileQuestionGoesStraightOnToTheOptions) {
    QuestionRecord record;
    record.level = 2;
    record.questionText = "Kolko noh ma pavuk?";
    record.optionA = "6";
    record.optionB = "8";
    record.optionC = "10";
    record.optionD = "4";
    record.correctLetter = 'B';
    std::ofstream("otazky.b00", std::ios::binary) << QuestionRecordBytes(record);
    struct Case {
        std::int16_t questionSource;
        int sourceDraw;
    };
    for (const Case& c : {Case{3, 1}, Case{3, 0}, Case{5, 0}, Case{0, 0}}) {
        LevelRun game;
        game.context.settings.questionSource = c.questionSource;
        game.context.state.level = 1;
        game.context.state.questionFileName = "otazky.b00";
        game.random.Add(c.sourceDraw);
        game.random.Add(0);  // the only record of level 2
        game.platform.At(100000).Press(kKeyCtrlQ).Press(Scan::Down);
        ASSERT_EQ(RunProgram([&] { PlayLevel(game.context, 2); }).status, 0) << "source=" << c.questionSource;
        EXPECT_EQ(game.context.question.questionText, record.questionText) << "source=" << c.questionSource;
        EXPECT_EQ(game.context.question.correctText, "8");
        EXPECT_EQ(game.LastFrameBeforeColumns40().RowText(8).substr(0, record.questionText.size()),
                  record.questionText);
        const auto& delays = game.platform.Delays();
        const std::size_t steps = record.questionText.size();
        ASSERT_GT(delays.size(), steps + 2);
        EXPECT_EQ(delays[steps].durationMs, 1000) << "source=" << c.questionSource;
        EXPECT_EQ(delays[steps + 1].durationMs, 15) << "the options follow one pause later";
    }
}

// Guaranteed sums after a wrong answer, with the reveal up to level 10.
struct LostCase {
    int level;
    std::string won;
    bool revealed;
};

void PrintTo(const LostCase& c, std::ostream* out) { *out << "level " << c.level; }

class LostGameTest : public LevelTest, public ::testing::WithParamInterface<LostCase> {};

TEST_P(LostGameTest, PaysTheGuaranteedSum) {
    const LostCase& c = GetParam();
    ScriptGameEndingAt(c.level, Ending::Wrong);
    EXPECT_EQ(PlayGame(), c.level);
    EXPECT_TRUE(context.state.gameOver);
    EXPECT_EQ(context.state.wonText, c.won);
    EXPECT_EQ(sumScreen.RowText(12), std::string(11, ' ') + "Vyhra: " + c.won + " Sk");
    const int correct = CorrectKey(c.level) - 'A';
    const int column = correct % 2 == 0 ? 1 : 20;
    const int row = correct < 2 ? 10 : 11;
    EXPECT_EQ(lastQuestionScreen.At(column, row).attribute.blink, c.revealed);
    EXPECT_EQ(HallOfFameBytes(), "") << "no record for a lost game";
    EXPECT_TRUE(random.Done());
    EXPECT_TRUE(platform.ScriptDone());
}

INSTANTIATE_TEST_SUITE_P(ChosenLevels, LostGameTest,
                         ::testing::Values(LostCase{1, "0", true}, LostCase{5, "0", true}, LostCase{6, "5000", true},
                                           LostCase{10, "5000", true}, LostCase{11, "100 000", false},
                                           LostCase{15, "100 000", false}),
                         [](const auto& test) { return "Level" + std::to_string(test.param.level); });

// The walk-away ladder parts from the one the player sees from level 11 on.
struct LeftCase {
    int level;
    std::string announced;
    std::string shownForLevelBefore;
};

void PrintTo(const LeftCase& c, std::ostream* out) { *out << "level " << c.level; }

class LeftGameTest : public LevelTest, public ::testing::WithParamInterface<LeftCase> {};

TEST_P(LeftGameTest, AnnouncesTheWalkAwaySum) {
    const LeftCase& c = GetParam();
    ScriptGameEndingAt(c.level, Ending::WalkAway);
    EXPECT_EQ(PlayGame(), c.level);
    EXPECT_TRUE(context.state.gameOver);
    EXPECT_EQ(sumScreen.RowText(12), std::string(11, ' ') + "Vyhra: " + c.announced);
    if (c.level > 1) {
        ASSERT_TRUE(promptScreens.contains(c.level));
        std::string shown = RegionText(promptScreens.at(c.level), 26 - c.level, 58, 77);
        shown.erase(shown.find_last_not_of(' ') + 1);
        shown.erase(0, shown.find_first_not_of(' '));
        EXPECT_EQ(shown, c.shownForLevelBefore);
    }
    EXPECT_EQ(RegionText(lastQuestionScreen, 22, 1, 27), "Sam si tak rozhodol. Ahoj. ");
    EXPECT_TRUE(random.Done());
    EXPECT_TRUE(platform.ScriptDone());
}

INSTANTIATE_TEST_SUITE_P(ChosenLevels, LeftGameTest,
                         ::testing::Values(LeftCase{1, "Tak skoro?", ""}, LeftCase{2, "500 Sk", "1: ♦ 500"},
                                           LeftCase{11, "100 000 Sk", "10: ♦ 100 000"},
                                           LeftCase{12, "150 000 Sk", "11: ♦ 200 000"},
                                           LeftCase{15, "750 000 Sk", "14: ♦ 2 000 000"}),
                         [](const auto& test) { return "Level" + std::to_string(test.param.level); });

}  // namespace
}  // namespace kvizomat::game
