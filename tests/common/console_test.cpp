// The console over the test double: line input, whole keys, keys kept
// during waits, and delays paced from deadline to deadline.
#include <gtest/gtest.h>

#include "common/console/console.h"
#include "common/console/cp852.h"
#include "common/console/program_end.h"
#include "common/console/test_double/fake_platform.h"

namespace kvizomat {
namespace {

using testing::DelayEvent;
using testing::FakePlatform;
using testing::ScriptExhausted;
using testing::ToneEvent;

class ConsoleTest : public ::testing::Test {
protected:
    FakePlatform platform;
    Console console{platform};
};

TEST_F(ConsoleTest, LineInputEchoesAndEditsWithBackspace) {
    struct Case {
        const char* typed;  // UTF-8; '\b' is Backspace
        const char* line;   // UTF-8 of the CP852 result
        const char* shown;
    };
    const Case cases[] = {
        {"Jano", "Jano", "> Jano"},
        {"Jaxx\b\bno", "Jano", "> Jano"},
        {"\b\bab", "ab", "> ab"},
        {"Ľuboš", "Ľuboš", "> Ľuboš"},
        {"a\tb\x1b"
         "c",
         "abc", "> abc"},  // control keys are ignored
        {"", "", ">"},
    };
    for (const Case& c : cases) {
        FakePlatform keys;
        Console input(keys);
        for (const char* p = c.typed; *p != 0; ++p) {
            if (*p == '\b') {
                keys.Press(kKeyBackspace);
            } else {
                const char* start = p;
                while ((p[1] & 0xC0) == 0x80) {
                    ++p;
                }
                keys.Type(std::string_view(start, p - start + 1));
            }
        }
        keys.Enter();
        input.Write("> ");
        const std::string line = input.ReadLine();
        EXPECT_EQ(Cp852ToUtf8(line), c.line) << c.typed;
        EXPECT_EQ(input.screen().RowText(1), c.shown) << c.typed;
        // Enter moves to the start of the next row.
        EXPECT_EQ(input.CursorColumn(), 1) << c.typed;
        EXPECT_EQ(input.CursorRow(), 2) << c.typed;
    }
}

TEST_F(ConsoleTest, LineInputIgnoresExtendedKeys) {
    platform.Type("a").Press(Scan::F1).Press(Scan::Up).Type("b").Enter();
    EXPECT_EQ(console.ReadLine(), "ab");
}

TEST_F(ConsoleTest, LineInputTakesAtMost255Characters) {
    platform.Type(std::string(300, 'x')).Press(kKeyBackspace).Type("y").Enter();
    const std::string line = console.ReadLine();
    EXPECT_EQ(line, std::string(254, 'x') + "y");
}

TEST_F(ConsoleTest, HiddenLineInputNeverReachesTheScreen) {
    platform.Type("tajne").Press(kKeyBackspace).Type("é").Enter();
    console.Write("Heslo:");
    const std::string line = console.ReadLine(Echo::Hidden);
    EXPECT_EQ(Cp852ToUtf8(line), "tajné");
    EXPECT_EQ(console.screen().RowText(1), "Heslo:");
    for (int column = 1; column <= 80; ++column) {
        const std::uint8_t glyph = console.screen().At(column, 1).glyph;
        EXPECT_TRUE(glyph == ' ' ||
                    std::string_view("Heslo:").find(static_cast<char>(glyph)) != std::string_view::npos);
    }
    EXPECT_EQ(console.CursorRow(), 2);
}

TEST_F(ConsoleTest, HiddenInputMovesTheCursorLikeVisibleInput) {
    // A line that wraps: both forms leave the cursor at the same place.
    for (const Echo echo : {Echo::Visible, Echo::Hidden}) {
        FakePlatform keys;
        Console input(keys);
        keys.Type(std::string(80, 'p'));
        input.Write("Heslo:");
        EXPECT_THROW(input.ReadLine(echo), ScriptExhausted);
        EXPECT_EQ(input.CursorColumn(), 7);
        EXPECT_EQ(input.CursorRow(), 2);
    }
}

TEST_F(ConsoleTest, LineInputTellsThePlatformItTakesTextUntilItEndsHoweverItEnds) {
    std::vector<bool> takingWhileWaiting;
    platform.OnPresent([&](const Screen&, std::int64_t) { takingWhileWaiting.push_back(platform.TakingText()); });
    platform.At(100).Type("ab").Enter();
    EXPECT_FALSE(platform.TakingText());
    console.ReadLine();
    EXPECT_FALSE(platform.TakingText()) << "after Enter";
    // The end of the script ends the program, unwinding through the input.
    platform.At(200).Type("c");
    EXPECT_THROW(console.ReadLine(), ScriptExhausted);
    EXPECT_FALSE(platform.TakingText()) << "after the program's end";
    ASSERT_GE(takingWhileWaiting.size(), 2u);
    EXPECT_EQ(takingWhileWaiting, std::vector<bool>(takingWhileWaiting.size(), true));
}

TEST_F(ConsoleTest, WholeKeysKeepExtendedCodesApart) {
    platform.Press(Scan::F1).Press(59).Press(Scan::Down).Press(kKeyCtrlQ);
    EXPECT_EQ(console.ReadKeyStroke(), (KeyStroke{59, true}));
    EXPECT_EQ(console.ReadKeyStroke(), (KeyStroke{59, false}));  // the plain ';'
    EXPECT_TRUE(console.ReadKeyStroke().Is(Scan::Down));
    EXPECT_TRUE(console.ReadKeyStroke().Is(kKeyCtrlQ));
}

TEST_F(ConsoleTest, KeysTypedDuringDelaysWaitInOrder) {
    platform.At(100).Type("ab").At(250).Type("c");
    console.Delay(300);
    EXPECT_TRUE(console.KeyPressed());
    EXPECT_EQ(console.ReadKey(), 'a');
    EXPECT_EQ(console.ReadKey(), 'b');
    EXPECT_EQ(console.ReadKey(), 'c');
    EXPECT_EQ(platform.NowMs(), 300);
}

TEST_F(ConsoleTest, KeyPressedAndWaitForKeyTakeNothing) {
    EXPECT_FALSE(console.KeyPressed());
    platform.At(500).Type("q");
    EXPECT_FALSE(console.KeyPressed());
    console.WaitForKey();
    EXPECT_EQ(platform.NowMs(), 500);
    EXPECT_TRUE(console.KeyPressed());
    EXPECT_EQ(console.ReadKey(), 'q');
}

TEST_F(ConsoleTest, AReadPastTheScriptFailsInsteadOfHanging) { EXPECT_THROW(console.ReadKey(), ScriptExhausted); }

TEST_F(ConsoleTest, DelaysArePacedFromDeadlineToDeadline) {
    // Drawing costs 2 ms a frame; forty 15 ms steps still take 600 ms.
    platform.SetPresentCostMs(2);
    for (int step = 0; step < 40; ++step) {
        console.Write("x");
        console.Delay(15);
    }
    EXPECT_EQ(platform.NowMs(), 600);
}

TEST_F(ConsoleTest, AKeyWaitRestartsPacingFromNow) {
    platform.At(1000).Type("k");
    console.Delay(100);
    console.ReadKey();  // blocks until 1000
    console.Delay(100);
    EXPECT_EQ(platform.NowMs(), 1100);
    EXPECT_EQ(platform.Delays().back(), (DelayEvent{1000, 100}));
}

TEST_F(ConsoleTest, TonesAreStampedOnThePacedTimeline) {
    platform.SetPresentCostMs(1);
    console.Sound(1000);
    console.Delay(7);
    console.NoSound();
    console.Delay(8);
    console.Sound(500);
    console.Delay(50);
    console.NoSound();
    const std::vector<ToneEvent> expected = {{0, 1000, 7}, {15, 500, 50}};
    EXPECT_EQ(platform.Tones(), expected);
}

// What a run tells the speaker ahead is what it then plays, and its end is
// told however the run is left.
TEST_F(ConsoleTest, NotesPlayAsTheRunTheyAreToldAs) {
    const Note notes[] = {{600, 100, 10}, {700, 5, 20}, {1000, 300, 0}};
    std::vector<std::int64_t> steps;
    console.PlayNotes(notes, [&](std::size_t index) {
        steps.push_back(platform.NowMs());
        console.Write(static_cast<char>('a' + index));
    });
    console.Delay(50);
    EXPECT_EQ(steps, (std::vector<std::int64_t>{0, 110, 135}));
    EXPECT_EQ(console.screen().RowText(1), "abc");
    EXPECT_EQ(platform.Tones(), (std::vector<ToneEvent>{{0, 600, 100}, {110, 700, 5}, {135, 1000, 300}}));
    EXPECT_EQ(platform.Delays(),
              (std::vector<DelayEvent>{{0, 100}, {100, 10}, {110, 5}, {115, 20}, {135, 300}, {435, 50}}));
    const ToneRun told = {{600, Milliseconds{100}},
                          {std::nullopt, Milliseconds{10}},
                          {700, Milliseconds{5}},
                          {std::nullopt, Milliseconds{20}},
                          {1000, Milliseconds{300}}};
    EXPECT_EQ(platform.ToneRuns(), (std::vector<testing::ToneRunEvent>{{0, told, true}}));
}

TEST_F(ConsoleTest, ARunLeftByTheProgramsEndIsToldItsEnd) {
    const Note notes[] = {{1000, 7, 8}, {1000, 7, 8}, {1000, 7, 8}};
    EXPECT_THROW(console.PlayNotes(notes,
                                   [&](std::size_t index) {
                                       if (index == 2) {
                                           EndProgram(130);
                                       }
                                   }),
                 ProgramEnd);
    ASSERT_EQ(platform.ToneRuns().size(), 1u);
    EXPECT_TRUE(platform.ToneRuns().front().ended);
    EXPECT_EQ(platform.Tones(), (std::vector<ToneEvent>{{0, 1000, 7}, {15, 1000, 7}}));
}

TEST_F(ConsoleTest, TheBellBeepsAndWritesNothing) {
    console.Write("a\ab");
    EXPECT_EQ(platform.BellCount(), 1);
    EXPECT_EQ(console.screen().RowText(1), "ab");
}

}  // namespace
}  // namespace kvizomat
