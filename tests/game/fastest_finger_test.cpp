// The fastest-finger ordering game on the test double: the screens, their
// pauses, the echo of exactly four codes, the pass and the failure screens.
#include "game/fastest_finger.h"

#include <gtest/gtest.h>

#include "common/console/program_end.h"
#include "tests/game/game_rig.h"

namespace kvizomat::game {
namespace {

using namespace kvizomat::testing;

constexpr std::int64_t kSlideMsPerCharacter = 15;

std::int64_t SlideMs(std::string_view text) { return static_cast<std::int64_t>(text.size()) * kSlideMsPerCharacter; }

class FastestFingerTest : public GameRigTest {
protected:
    FastestFingerTest() { context.settings.sound = 0; }

    // Picks the task, passes the introduction at 10 s and types the keys at 20 s.
    ProgramOutcome Play(int task, std::string_view keys) {
        random.Add(task);
        platform.At(10'000).Enter();
        platform.At(20'000).Type(keys);
        return RunProgram([&] { FastestFinger(context); });
    }

    // The frame shown while the program waited at the given virtual time.
    const Screen& FrameAt(std::int64_t timeMs) const {
        for (std::size_t i = frames.size(); i-- > 0;) {
            if (frameTimesMs[i] <= timeMs) {
                return frames[i];
            }
        }
        return frames.front();
    }
};

TEST_F(FastestFingerTest, IntroductionSlidesInItsLinesWithTheirPausesThenWaitsForAKey) {
    const ProgramOutcome outcome = Play(0, "dcab");
    ASSERT_EQ(outcome.status, 0);
    EXPECT_EQ(random.Seeds().size(), 1u);

    const std::vector<std::string> lines = {"Zaciname Rychlymi prstami.", "Pravidla poznate.",
                                            "Poznamka: Zadaj iba pismena netreba potvrdzovat.",
                                            "Ale ked si uz napisal vratit sa to neda!", "<Enter> ak si pochopil."};
    EXPECT_EQ(FrameAt(9'999).Text(), Rows(lines));
    std::int64_t slideMs = 0;
    for (const std::string& line : lines) {
        slideMs += SlideMs(line);
    }
    // The key read began after every slide and the two pauses of 1000 ms.
    std::int64_t lastWaitBeforeKeyMs = 0;
    for (const std::int64_t t : frameTimesMs) {
        if (t < 10'000) {
            lastWaitBeforeKeyMs = t;
        }
    }
    EXPECT_EQ(lastWaitBeforeKeyMs, slideMs + 2000);
    // The second line waited for the first line's pause.
    EXPECT_EQ(FrameAt(SlideMs(lines[0]) + 999).Text(), lines[0]);
}

TEST_F(FastestFingerTest, TaskScreenShowsTheInstructionsOptionsAndPromptForEachTask) {
    struct Case {
        int task;
        std::vector<std::string> rows;  // rows 1 to 13
    };
    const Case cases[] = {
        {0,
         {"Pozor zaciname:", "Zoradte podla poradia mesta.", "Zacnite najvecsim.", "", "", "", "", "", "",
          "A: Bratislava" + std::string(16, ' ') + "B: Kosice", "C: Praha" + std::string(21, ' ') + "D: New York", "",
          "Zoradte:"}},
        {1,
         {"Pozor zaciname:", "Zoradte podla poradia udalosti.", "Zacnite ako nasledovali po sebe.", "", "", "", "", "",
          "", "A: 1. krok na Mesiaci" + std::string(8, ' ') + "B: Zaciatok 1. svetovej vojny",
          "C: Spustenie atomovej bomby  D: Objavenie Ameriky", "", "Zoradte:"}},
        {2,
         {"Pozor zaciname:", "Zoradte podla poradia zvierata", "Zacnite najtazsim", "", "", "", "", "", "",
          "A: Slon" + std::string(22, ' ') + "B: Slimak", "C: Mustang" + std::string(19, ' ') + "D: Kura", "",
          "Zoradte:"}},
    };
    for (const Case& c : cases) {
        GameRig rig({c.task});
        rig.context.settings.sound = 0;
        std::vector<Screen> seen;
        std::vector<int> cursor;
        rig.platform.OnPresent([&](const Screen& screen, std::int64_t) {
            seen.push_back(screen);
            cursor = {screen.CursorColumn(), screen.CursorRow()};
        });
        rig.platform.At(10'000).Enter();
        rig.platform.At(20'000).Type("abcd");

        RunProgram([&] { FastestFinger(rig.context); });
        // The frame of the wait for the first of the four keys.
        const Screen* waiting = nullptr;
        for (const Screen& screen : seen) {
            if (screen.RowText(13) == "Zoradte:") {
                waiting = &screen;
            }
        }
        ASSERT_NE(waiting, nullptr) << "task=" << c.task;
        EXPECT_EQ(waiting->Text(), Rows(c.rows)) << "task=" << c.task;
        // One draw among the three tasks, each as likely.
        EXPECT_EQ(rig.random.Bounds(), std::vector<int>{3}) << "task=" << c.task;
        EXPECT_EQ(waiting->CursorColumn(), 10) << "task=" << c.task;
        EXPECT_EQ(waiting->CursorRow(), 13) << "task=" << c.task;
    }
}

TEST_F(FastestFingerTest, TaskScreenWaitsOneSecondAfterItsHeadingThenSlidesInTheTask) {
    struct Case {
        int task;
    };
    const Case cases[] = {{0}, {1}, {2}};
    constexpr std::int64_t kIntroKeyMs = 10'000;
    for (const Case& c : cases) {
        GameRig rig({c.task});
        rig.context.settings.sound = 0;
        rig.platform.At(kIntroKeyMs).Enter();
        rig.platform.At(100'000).Type("abcd");
        RunProgram([&] { FastestFinger(rig.context); });

        // Every slide-in step waits 15 ms; the heading alone waits 1000 ms more.
        const OrderingTask& task = kOrderingTasks[static_cast<std::size_t>(c.task)];
        std::vector<DelayEvent> expected;
        std::int64_t atMs = kIntroKeyMs;
        const auto slide = [&](std::string_view text) {
            for (std::size_t step = 0; step < text.size(); ++step) {
                expected.push_back({atMs, kSlideMsPerCharacter});
                atMs += kSlideMsPerCharacter;
            }
        };
        slide("Pozor zaciname:");
        const std::int64_t headingPauseMs = atMs;
        expected.push_back({atMs, 1000});
        atMs += 1000;
        for (const std::string_view text : {std::string_view("Zoradte podla poradia "), task.category,
                                            std::string_view("Zacnite "), task.phrase, std::string_view("Zoradte: ")}) {
            slide(text);
        }
        std::vector<DelayEvent> taskDelays;
        for (const DelayEvent& delay : rig.platform.Delays()) {
            if (delay.startMs >= kIntroKeyMs && delay.startMs < 100'000) {
                taskDelays.push_back(delay);
            }
        }
        EXPECT_EQ(taskDelays, expected) << "task=" << c.task;
        // The heading stood alone during its pause.
        bool headingAlone = false;
        for (std::size_t i = 0; i < rig.frames.size(); ++i) {
            headingAlone |= rig.frameTimesMs[i] == headingPauseMs && rig.frames[i].Text() == "Pozor zaciname:";
        }
        EXPECT_TRUE(headingAlone) << "task=" << c.task;
    }
}

TEST_F(FastestFingerTest, RightOrderInLowerCaseIsEchoedInCapitalsAndPasses) {
    random.Add(0);
    platform.At(100).Enter();
    std::int64_t atMs = 100'000;
    for (const char key : std::string_view("dcab")) {
        platform.At(atMs += 1000).Press(static_cast<std::uint8_t>(key));
    }
    const ProgramOutcome outcome = RunProgram([&] { FastestFinger(context); });
    EXPECT_EQ(outcome.status, 0);

    // Each echo stands at once, in capitals, while the next key is awaited.
    EXPECT_EQ(FrameAt(101'500).RowText(13), "Zoradte: D");
    EXPECT_EQ(FrameAt(102'500).RowText(13), "Zoradte: DC");
    EXPECT_EQ(FrameAt(103'500).RowText(13), "Zoradte: DCA");
    EXPECT_EQ(console.screen().Text(), "Zvladol si to!\nZaciname");
    // The pass screen stands 1400 ms after its slide-ins.
    EXPECT_EQ(platform.Delays().back().durationMs, 1400);
    EXPECT_EQ(platform.NowMs(), 104'000 + SlideMs("Zvladol si to!") + SlideMs("Zaciname") + 1400);
}

TEST_F(FastestFingerTest, PassReturnsToTheCaller) {
    random.Add(1);
    platform.At(100).Enter();
    platform.At(200).Type("DbCa");
    bool returned = false;
    const ProgramOutcome outcome = RunProgram([&] {
        FastestFinger(context);
        returned = true;
    });
    EXPECT_TRUE(returned);
    EXPECT_EQ(outcome.status, 0);
}

TEST_F(FastestFingerTest, WrongOrderShowsTheSolutionAndEndsWithStatusZero) {
    struct Case {
        int task;
        std::string keys;
        std::string echo;
        std::vector<std::string> solution;
    };
    const Case cases[] = {
        {2, "ACBD", "ACB", {"A: Slon", "C: Mustang", "D: Kura", "B: Slimak"}},
        {1,
         "dbac",
         "DBA",
         {"D: Objavenie Ameriky", "B: Zaciatok 1. svetovej", "C: Spustenie atomovej bomby", "A: 1. krok na Mesiaci"}},
        {0, "dcaa", "DCA", {"D: New York", "C: Praha", "A: Bratislava", "B: Kosice"}},
        {0, "xyz1", "XYZ", {"D: New York", "C: Praha", "A: Bratislava", "B: Kosice"}},
    };
    for (const Case& c : cases) {
        GameRig rig({c.task});
        rig.context.settings.sound = 0;
        rig.platform.At(100).Enter();
        rig.platform.At(200).Type(c.keys.substr(0, 3));
        rig.platform.At(100'000).Type(c.keys.substr(3));

        const ProgramOutcome outcome = RunProgram([&] { FastestFinger(rig.context); });
        EXPECT_EQ(outcome.status, 0) << "keys=" << c.keys;
        EXPECT_TRUE(outcome.errorLine.empty()) << "keys=" << c.keys;
        // The first three echoes stood on the screen while the fourth key was awaited.
        bool sawEcho = false;
        for (const Screen& screen : rig.frames) {
            sawEcho = sawEcho || screen.RowText(13) == "Zoradte: " + c.echo;
        }
        EXPECT_TRUE(sawEcho) << "keys=" << c.keys;

        std::vector<std::string> rows = {"Smola. Spravne je to takto:"};
        rows.insert(rows.end(), c.solution.begin(), c.solution.end());
        EXPECT_EQ(rig.console.screen().Text(), Rows(rows)) << "keys=" << c.keys;
        // The last line has no line break after it.
        EXPECT_EQ(rig.console.CursorRow(), 5) << "keys=" << c.keys;
        // The heading alone for 1000 ms, then the solution for 2000 ms.
        const std::int64_t headingDoneMs = 100'000 + SlideMs("Smola. Spravne je to takto:");
        ASSERT_GE(rig.platform.Delays().size(), 2u);
        const auto& delays = rig.platform.Delays();
        EXPECT_EQ(delays[delays.size() - 2], (DelayEvent{headingDoneMs, 1000})) << "keys=" << c.keys;
        EXPECT_EQ(delays.back(), (DelayEvent{headingDoneMs + 1000, 2000})) << "keys=" << c.keys;
        EXPECT_EQ(rig.frames.back().Text(), Rows(rows)) << "keys=" << c.keys;
        EXPECT_EQ(rig.frames[rig.frames.size() - 2].Text(), rows[0]) << "keys=" << c.keys;
    }
}

TEST_F(FastestFingerTest, AnArrowKeyUsesTwoOfTheFourPlaces) {
    random.Add(0);
    platform.At(100).Enter();
    platform.At(100'000).Type("d");
    platform.At(101'000).Press(Scan::Up);
    platform.At(102'000).Type("a");
    platform.At(103'000).Type("b");

    const ProgramOutcome outcome = RunProgram([&] { FastestFinger(context); });
    EXPECT_EQ(outcome.status, 0);
    // The arrow's zero code shows as a blank and its scan code as "H"; with
    // "a" the four places are full and the order failed.
    EXPECT_EQ(FrameAt(101'500).RowText(13), "Zoradte: D H");
    EXPECT_EQ(console.screen().RowText(1), "Smola. Spravne je to takto:");
    // The fifth key was never read.
    EXPECT_TRUE(console.KeyPressed());
    EXPECT_EQ(console.ReadKey(), 'b');
}

TEST_F(FastestFingerTest, AnArrowOnTheIntroductionIsTakenWholeAndUsesNoPlace) {
    random.Add(2);
    platform.At(100).Press(Scan::Down);
    platform.At(200).Type("acdb");
    bool returned = false;
    RunProgram([&] {
        FastestFinger(context);
        returned = true;
    });
    EXPECT_TRUE(returned);
}

TEST_F(FastestFingerTest, WaitingAnHourBeforeEachKeyChangesNothing) {
    constexpr std::int64_t kHourMs = 3'600'000;
    random.Add(2);
    platform.At(kHourMs).Enter();
    std::int64_t atMs = kHourMs;
    for (const char key : std::string_view("acdb")) {
        atMs += kHourMs;
        platform.At(atMs).Press(static_cast<std::uint8_t>(key));
    }
    bool returned = false;
    RunProgram([&] {
        FastestFinger(context);
        returned = true;
    });
    EXPECT_TRUE(returned);
    EXPECT_EQ(console.screen().Text(), "Zvladol si to!\nZaciname");
}

}  // namespace
}  // namespace kvizomat::game
