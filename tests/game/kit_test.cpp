// The text screen kit on the test double: where titles start and in which
// colours, the frames and timing of the slide-in with and without clicks,
// the centred writes, the tones of the motifs and the clock-seeded draws.
#include "game/kit.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "common/console/test_double/fake_platform.h"
#include "common/console/text.h"
#include "tests/game/game_rig.h"

namespace kvizomat::game {
namespace {

using namespace kvizomat::testing;
using namespace kvizomat::literals;

class KitTest : public GameRigTest {
protected:
    // The columns of a row whose glyph is not a blank.
    std::vector<int> WrittenColumns(int row) const {
        std::vector<int> columns;
        for (int column = 1; column <= console.screen().Columns(); ++column) {
            if (console.screen().At(column, row).glyph != ' ') {
                columns.push_back(column);
            }
        }
        return columns;
    }
};

// --- DrawTitleRow ------------------------------------------------------------

TEST_F(KitTest, TitleStartsAtFortyMinusHalfItsLengthButNeverBeforeColumnOne) {
    struct Case {
        int length;
        int firstColumn;
    };
    const Case cases[] = {
        {14, 33}, {17, 32}, {1, 40}, {2, 39}, {77, 2}, {78, 1}, {79, 1}, {80, 1},
    };
    for (const Case& c : cases) {
        console.ClearScreen();
        DrawTitleRow(context, std::string(static_cast<std::size_t>(c.length), 'x'), 3);
        const std::vector<int> columns = WrittenColumns(3);
        ASSERT_EQ(columns.size(), static_cast<std::size_t>(c.length)) << "length=" << c.length;
        EXPECT_EQ(columns.front(), c.firstColumn) << "length=" << c.length;
        EXPECT_EQ(columns.back(), c.firstColumn + c.length - 1) << "length=" << c.length;
    }
}

TEST_F(KitTest, ReplayAndPasswordTitlesStartAtTheirColumns) {
    DrawTitleRow(context, "Hrame odznova?", 1);
    EXPECT_EQ(RegionText(console.screen(), 1, 33, 46), "Hrame odznova?");
    DrawTitleRow(context, "Potrebujem heslo!", 2);
    EXPECT_EQ(RegionText(console.screen(), 2, 32, 48), "Potrebujem heslo!");
}

TEST_F(KitTest, TitleLongerThanTheRowWrapsOntoTheNextRow) {
    const std::string title = std::string(80, 'x') + "yz";
    DrawTitleRow(context, title, 5);
    EXPECT_EQ(console.screen().RowText(5), std::string(80, 'x'));
    EXPECT_EQ(console.screen().RowText(6), "yz");
}

TEST_F(KitTest, TitleColoursFollowTheSettingsOutsideHelpModeAndAreWhiteOnRedInside) {
    struct Case {
        bool helpMode;
        int background;
        int textColor;
        int shownBackground;
        int shownText;
    };
    const Case cases[] = {
        {false, 1, 15, 1, 15}, {false, 6, 0, 6, 0}, {false, 7, 14, 7, 14}, {true, 1, 15, 4, 15},
        {true, 6, 0, 4, 15},   {true, 4, 4, 4, 15}, {true, 0, 7, 4, 15},
    };
    for (const Case& c : cases) {
        console.ClearScreen();
        context.helpMode = c.helpMode;
        context.settings.topRowBackground = static_cast<std::int16_t>(c.background);
        context.settings.topRowTextColor = static_cast<std::int16_t>(c.textColor);
        DrawTitleRow(context, "Ako to funguje:", 2);
        const Screen& screen = console.screen();
        for (int column = 1; column <= 80; ++column) {
            EXPECT_EQ(screen.At(column, 2).attribute.background, c.shownBackground)
                << "help=" << c.helpMode << " background=" << c.background << " column=" << column;
        }
        for (int column = 33; column < 33 + 15; ++column) {
            EXPECT_EQ(screen.At(column, 2).attribute.foreground, c.shownText)
                << "help=" << c.helpMode << " text=" << c.textColor << " column=" << column;
        }
        // The title row leaves its text colour set and the background black.
        EXPECT_EQ(console.screen().CurrentAttribute().foreground, c.shownText) << "help=" << c.helpMode;
        EXPECT_EQ(console.screen().CurrentAttribute().background, 0) << "help=" << c.helpMode;
    }
}

TEST_F(KitTest, TitleReplacesItsRowOnlyAndLeavesTheCursorAfterTheText) {
    for (int row = 1; row <= 3; ++row) {
        console.MoveCursor(1, row);
        console.Write(std::string(80, '#'));
    }
    DrawTitleRow(context, "Ahoj ja som Bubor.", 2);
    EXPECT_EQ(console.screen().RowText(1), std::string(80, '#'));
    EXPECT_EQ(console.screen().RowText(2), std::string(30, ' ') + "Ahoj ja som Bubor.");
    EXPECT_EQ(console.screen().RowText(3), std::string(80, '#'));
    EXPECT_EQ(console.CursorColumn(), 31 + 18);
    EXPECT_EQ(console.CursorRow(), 2);
}

// --- SlideInText -------------------------------------------------------------

TEST_F(KitTest, SlideInShowsTheEndFirstAndGrowsToTheRightFifteenMillisecondsApart) {
    struct Case {
        int sound;
        std::vector<DelayEvent> delays;
        std::vector<ToneEvent> tones;
    };
    const Case cases[] = {
        {4, {{0, 15}, {15, 15}, {30, 15}, {45, 15}}, {}},
        {0, {{0, 15}, {15, 15}, {30, 15}, {45, 15}}, {}},
        {3,
         {{0, 7}, {7, 8}, {15, 7}, {22, 8}, {30, 7}, {37, 8}, {45, 7}, {52, 8}},
         {{0, 1000, 7}, {15, 1000, 7}, {30, 1000, 7}, {45, 1000, 7}}},
    };
    for (const Case& c : cases) {
        GameRig rig(random);
        rig.context.settings.sound = static_cast<std::int16_t>(c.sound);
        rig.console.MoveCursor(1, 4);

        SlideInText(rig.context, "Ahoj", 1);

        // Every step is seen before the pause that follows it.
        std::vector<std::string> steps;
        for (const Screen& frame : rig.frames) {
            if (steps.empty() || steps.back() != frame.RowText(4)) {
                steps.push_back(frame.RowText(4));
            }
        }
        EXPECT_EQ(steps, (std::vector<std::string>{"j", "oj", "hoj", "Ahoj"})) << "sound=" << c.sound;
        EXPECT_EQ(rig.platform.Delays(), c.delays) << "sound=" << c.sound;
        EXPECT_EQ(rig.platform.Tones(), c.tones) << "sound=" << c.sound;
        EXPECT_EQ(rig.platform.NowMs(), 60) << "sound=" << c.sound;
        EXPECT_EQ(rig.console.CursorColumn(), 1) << "sound=" << c.sound;
        EXPECT_EQ(rig.console.CursorRow(), 4) << "sound=" << c.sound;
    }
}

TEST_F(KitTest, SlideInFromALaterColumnKeepsTheRowAndReturnsTheCursorToThatColumn) {
    console.MoveCursor(1, 7);
    console.Write("Zoradte podla poradia ");
    SlideInText(context, "mesta.", 23);
    EXPECT_EQ(console.screen().RowText(7), "Zoradte podla poradia mesta.");
    EXPECT_EQ(console.CursorColumn(), 23);
    EXPECT_EQ(console.CursorRow(), 7);
    EXPECT_EQ(platform.NowMs(), 6 * 15);
}

TEST_F(KitTest, SlideInOfOneCharacterTakesOneStepAndOfNothingTakesNoTime) {
    context.settings.sound = kSettingOff;
    console.MoveCursor(5, 9);
    SlideInText(context, "", 12);
    EXPECT_TRUE(platform.Delays().empty());
    EXPECT_EQ(console.CursorColumn(), 5);
    EXPECT_EQ(console.CursorRow(), 9);

    SlideInText(context, "Z", 12);
    EXPECT_EQ(platform.NowMs(), 15);
    EXPECT_EQ(console.screen().At(12, 9).glyph, 'Z');
    EXPECT_EQ(console.CursorColumn(), 12);
}

TEST_F(KitTest, SlideInWritesInTheCurrentColours) {
    console.SetTextColor(12);
    console.SetBackground(1);
    SlideInText(context, "Pozor", 1);
    for (int column = 1; column <= 5; ++column) {
        EXPECT_EQ(console.screen().At(column, 1).attribute, (Attribute{12, 1, false})) << "column=" << column;
    }
}

// --- Centred writes ----------------------------------------------------------

TEST_F(KitTest, WriteCentredStartsAtFortyMinusHalfTheLengthOnTheCursorRow) {
    struct Case {
        std::string_view text;
        int firstColumn;
    };
    const Case cases[] = {
        {"Co je kvizomat?", 33},
        {"Ako pracujú zolíky?"_cp, 31},
        {"Ako si upravit kvizomata?", 28},
        {"Ako mám písat vlastne otázky?"_cp, 26},
    };
    int row = 12;
    for (const Case& c : cases) {
        console.MoveCursor(70, row);
        WriteCentred(context, c.text);
        const std::vector<int> columns = WrittenColumns(row);
        ASSERT_FALSE(columns.empty()) << "text=" << c.text;
        EXPECT_EQ(columns.front(), c.firstColumn) << "text=" << c.text;
        EXPECT_EQ(columns.back(), c.firstColumn + static_cast<int>(c.text.size()) - 1) << "text=" << c.text;
        ++row;
    }
}

TEST_F(KitTest, CentredLabelOnTheFortyColumnScreenStandsOnBlackAndLeavesTheCursorAfterIt) {
    console.SetMode(ScreenMode::Columns40);
    console.SetBackground(2);
    console.SetTextColor(14);
    console.MoveCursor(1, 10);
    WriteCentredLabel(context, "Vyhral si:");
    EXPECT_EQ(console.screen().RowText(10), std::string(9, ' ') + "Vyhral si:");
    EXPECT_EQ(console.screen().At(10, 10).attribute, (Attribute{14, 0, false}));
    EXPECT_EQ(console.CursorColumn(), 20);
    console.Write("500 Sk");
    EXPECT_EQ(console.screen().RowText(10), std::string(9, ' ') + "Vyhral si:500 Sk");
}

// --- Tones and motifs --------------------------------------------------------

TEST_F(KitTest, PlayToneSoundsForTheOnTimeThenKeepsSilentForTheOffTime) {
    PlayTone(context, 440, 250, 40);
    EXPECT_EQ(platform.Tones(), (std::vector<ToneEvent>{{0, 440, 250}}));
    EXPECT_EQ(platform.NowMs(), 290);
}

// Expands a list of (frequency, on, off) notes into the tones the speaker gives.
std::vector<ToneEvent> Expected(const std::vector<std::array<int, 3>>& notes) {
    std::vector<ToneEvent> tones;
    std::int64_t atMs = 0;
    for (const auto& [frequencyHz, onMs, offMs] : notes) {
        tones.push_back({atMs, frequencyHz, onMs});
        atMs += onMs + offMs;
    }
    return tones;
}

TEST_F(KitTest, MotifsPlayTheirTonesInOrderAndEndSilent) {
    struct Case {
        const char* name;
        void (*motif)(GameContext&);
        std::vector<std::array<int, 3>> notes;
        std::int64_t totalMs;
    };
    const Case cases[] = {
        {"rising",
         RisingMotif,
         {{600, 100, 10},
          {650, 100, 10},
          {700, 100, 10},
          {750, 100, 10},
          {800, 100, 10},
          {850, 100, 10},
          {900, 100, 10},
          {1000, 300, 0}},
         1070},
        {"falling",
         FallingMotif,
         {{600, 100, 10},
          {550, 100, 10},
          {500, 100, 10},
          {450, 100, 10},
          {400, 100, 10},
          {350, 100, 10},
          {300, 100, 10},
          {200, 300, 0}},
         1070},
        {"fanfare",
         FanfareMotif,
         {{400, 300, 100},
          {500, 300, 100},
          {500, 200, 100},
          {600, 400, 100},
          {700, 300, 100},
          {700, 200, 100},
          {1000, 500, 100}},
         2900},
    };
    for (const Case& c : cases) {
        GameRig rig(random);
        c.motif(rig.context);
        EXPECT_EQ(rig.platform.Tones(), Expected(c.notes)) << "motif=" << c.name;
        EXPECT_EQ(rig.platform.NowMs(), c.totalMs) << "motif=" << c.name;
        // Nothing is left sounding: a later wait adds no length to the last tone.
        const auto before = rig.platform.Tones();
        rig.console.Delay(500);
        EXPECT_EQ(rig.platform.Tones(), before) << "motif=" << c.name;
    }
}

// --- Texts and random numbers ------------------------------------------------

TEST_F(KitTest, PickTextChoosesTheDiacriticsOnlyForSettingThree) {
    struct Case {
        int diacritics;
        bool accented;
    };
    const Case cases[] = {{3, true}, {4, false}, {0, false}, {5, false}, {-3, false}};
    const DualText text{"Máš"_cp, "Mas"};
    for (const Case& c : cases) {
        context.settings.diacritics = static_cast<std::int16_t>(c.diacritics);
        EXPECT_EQ(PickText(context, text), c.accented ? text.withDiacritics : text.plain)
            << "diacritics=" << c.diacritics;
        EXPECT_EQ(PickText(context, text.withDiacritics, text.plain), PickText(context, text))
            << "diacritics=" << c.diacritics;
    }
}

TEST_F(KitTest, ReseedTakesTheTimeOfDayInHundredthsAndDrawsComeFromTheGenerator) {
    platform.SetTimeOfDayHundredths(123456);
    ReseedRandom(context);
    console.Delay(20);
    ReseedRandom(context);
    EXPECT_EQ(random.Seeds(), (std::vector<std::uint32_t>{123456, 123458}));

    random.Add(2);
    random.Add(0);
    EXPECT_EQ(RandomBelow(context, 3), 2);
    EXPECT_EQ(RandomBelow(context, 10), 0);
    EXPECT_TRUE(random.Done());
}

TEST_F(KitTest, TwoSequencesInTheSameHundredthDrawTheSameNumbers) {
    SeededRandom generator;
    GameContext seeded{console, generator};
    ReseedRandom(seeded);
    std::vector<int> first;
    for (int i = 0; i < 8; ++i) {
        first.push_back(RandomBelow(seeded, 1000));
    }
    console.Delay(5);  // still the same hundredth
    ReseedRandom(seeded);
    std::vector<int> second;
    for (int i = 0; i < 8; ++i) {
        second.push_back(RandomBelow(seeded, 1000));
    }
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace kvizomat::game
