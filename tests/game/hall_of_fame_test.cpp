// The hall of fame on the test double: the record's bytes, the "#" that a
// name may hold, the file that must exist, the thanks screen, the listing in
// two columns with the second one's own scrolling, and the keys that close
// the two screens.
#include "game/hall_of_fame.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "common/console/text.h"
#include "common/data/files.h"
#include "tests/support/file_size_limit.h"
#include "tests/game/game_rig.h"

namespace kvizomat::game {
namespace {

using namespace kvizomat::testing;
using namespace kvizomat::literals;

// A record as the game writes it, with a filler that is plainly filler.
std::string RecordOf(std::string_view name) {
    std::string record;
    for (const char character : name) {
        record += character;
        record += std::string(19, 'z');
    }
    return record + "#";
}

std::string WinnerName(int number) { return "Hrac" + std::to_string(number); }

class HallOfFameTest : public GamePlayTest {
protected:
    void PutWinners(int count) {
        std::string bytes;
        for (int number = 1; number <= count; ++number) {
            bytes += RecordOf(WinnerName(number));
        }
        PutHallOfFame(bytes);
    }
    // Both end screens, closed by one extended key.
    void ShowEndScreens() {
        platform.Press(Scan::Down);
        ASSERT_EQ(RunProgram([&] {
                      ThanksScreen(context);
                      ShowHallOfFame(context);
                  }).status,
                  0);
    }
};

TEST_F(HallOfFameTest, AThreeLetterWinnerAddsSixtyOneBytesOfNameFillerAndHash) {
    PutHallOfFame(RecordOf("Jo"));
    // The draws run from the lowest to the highest the bound allows.
    std::vector<int> draws;
    for (int i = 0; i < 57; ++i) {
        draws.push_back((i * 37) % 200);
    }
    draws.front() = 0;
    draws.back() = 199;
    for (const int value : draws) {
        random.Add(value);
    }
    ASSERT_EQ(RunProgram([&] { AppendHallOfFame(context, "Eva"); }).status, 0);

    const std::string bytes = HallOfFameBytes();
    ASSERT_EQ(bytes.size(), RecordOf("Jo").size() + 61);
    const std::string record = bytes.substr(RecordOf("Jo").size());
    EXPECT_EQ(record[0], 'E');
    EXPECT_EQ(record[20], 'v');
    EXPECT_EQ(record[40], 'a');
    EXPECT_EQ(record[60], '#');
    int draw = 0;
    for (int position = 0; position < 60; ++position) {
        if (position % 20 == 0) {
            continue;
        }
        const int filler = static_cast<std::uint8_t>(record[static_cast<std::size_t>(position)]);
        EXPECT_EQ(filler, 37 + draws[static_cast<std::size_t>(draw)]) << "position=" << position;
        EXPECT_GE(filler, 37);
        EXPECT_LE(filler, 236);
        ++draw;
    }
    EXPECT_EQ(static_cast<std::uint8_t>(record[1]), 37);
    EXPECT_EQ(static_cast<std::uint8_t>(record[59]), 236);
    EXPECT_EQ(random.Seeds().size(), 1u) << "one reseed before the filler";
    EXPECT_TRUE(random.Done());
}

TEST_F(HallOfFameTest, AHashInANameIsStoredAsADashAndTheFileStaysReadable) {
    struct Case {
        std::string name;
        std::string shown;
    };
    const Case cases[] = {{"#1", "-1"}, {"A#B", "A-B"}, {"##", "--"}, {"Ema#", "Ema-"}};
    for (const Case& c : cases) {
        PutHallOfFame(RecordOf("Jano"));
        ScriptedRandom fillers(std::vector<int>(19 * c.name.size(), 5));
        GameContext local(console, fillers);
        local.state.playerName = c.name;
        ASSERT_EQ(RunProgram([&] { AppendHallOfFame(local, c.name); }).status, 0) << "name=" << c.name;
        PutHallOfFame(HallOfFameBytes() + RecordOf("Zuzka"));

        const std::string bytes = HallOfFameBytes();
        EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '#'), 3) << "name=" << c.name;
        platform.Press(Scan::Down);
        ASSERT_EQ(RunProgram([&] {
                      ThanksScreen(local);
                      ShowHallOfFame(local);
                  }).status,
                  0);
        EXPECT_EQ(console.screen().RowText(5), "Jano") << "name=" << c.name;
        EXPECT_EQ(console.screen().RowText(6), c.shown) << "name=" << c.name;
        EXPECT_EQ(console.screen().RowText(7), "Zuzka") << "name=" << c.name;
    }
}

TEST_F(HallOfFameTest, AMissingFileEndsTheProgramWithStatusTwoAndIsNeverCreated) {
    std::filesystem::remove(std::string(kHallOfFameFileName));
    struct Case {
        const char* what;
        std::function<void()> run;
    };
    random.Add(0);
    platform.Type("kk");
    const Case cases[] = {
        {"append", [&] { AppendHallOfFame(context, "Eva"); }},
        {"show", [&] { ShowHallOfFame(context); }},
    };
    for (const Case& c : cases) {
        const ProgramOutcome outcome = RunProgram(c.run);
        EXPECT_EQ(outcome.status, 2) << c.what;
        EXPECT_FALSE(std::filesystem::exists(std::string(kHallOfFameFileName))) << c.what;
    }
}

// The winner's append on a full disk: 4 096 bytes of room, a 21-byte file
// and the 5 101-byte record of a 255-character name. The file keeps its old
// length (no torn record for the list to show) and the program ends with
// the write's error.
TEST_F(HallOfFameTest, AFullDiskLeavesTheFileAsItWas) {
    const std::string before = RecordOf("H");
    PutHallOfFame(before);
    const std::string name(255, 'W');
    for (std::size_t draw = 0; draw < name.size() * kFillerPerCharacter; ++draw) {
        random.Add(static_cast<int>(draw % 200));
    }
    ProgramOutcome outcome;
    {
        const testing::FileSizeLimit disk(4096);
        ASSERT_TRUE(disk.applied());
        outcome = RunProgram([&] { AppendHallOfFame(context, name); });
    }
    EXPECT_EQ(outcome.status, EFBIG);
    EXPECT_EQ(outcome.errorLine, (Folder() / "kvizomat.lhm").string() + ": File too large (error 27)");
    EXPECT_EQ(HallOfFameBytes(), before);
}

TEST_F(HallOfFameTest, AnEmptyFileShowsTheTitleAndTheFixedEntryOnly) {
    ShowEndScreens();
    const std::string expected =
        RowOf({{30, "Kvizomatom sa stali:"}}) + "\n\n" + "Programator tejto imitacie!\n" + "Ako inak.";
    EXPECT_EQ(console.screen().Text(), expected);
    EXPECT_EQ(At(1, 4).attribute.foreground, 9);
    EXPECT_EQ(At(1, 3).attribute.foreground, context.settings.topRowTextColor);
}

TEST_F(HallOfFameTest, TheThanksScreenWritesItsLeadWhiteWithDiacriticsAndInTheTitleColourWithout) {
    struct Case {
        std::int16_t diacritics;
        std::string title;
        std::string lead;
        int leadColor;
    };
    const Case cases[] = {
        {3, "Poďakovania:", "Chcel by som sa za pomoc poďakovať:", 15},
        {4, "Podakovania:", "Chcel by som sa za pomoc podakovat:", 14},
    };
    for (const Case& c : cases) {
        context.settings.diacritics = c.diacritics;
        context.settings.topRowTextColor = 14;
        console.SetMode(ScreenMode::Columns40);
        platform.Type("k");
        ASSERT_EQ(RunProgram([&] { ThanksScreen(context); }).status, 0);
        EXPECT_EQ(console.screen().Mode(), ScreenMode::Columns80);
        const std::string title = console.screen().RowText(1);
        EXPECT_EQ(title.substr(title.find_first_not_of(' ')), c.title) << "diacritics=" << c.diacritics;
        EXPECT_EQ(console.screen().RowText(2), c.lead) << "diacritics=" << c.diacritics;
        EXPECT_EQ(At(1, 2).attribute.foreground, c.leadColor) << "diacritics=" << c.diacritics;
        EXPECT_EQ(console.ReadKey(), 'k') << "the key is left for the hall of fame";
    }
}

// Rows 5 to 24 of the first column, then the second column's window from
// (40, 4) to (80, 25), which alone scrolls when it is full.
TEST_F(HallOfFameTest, WinnersFillTheFirstColumnThenTheSecondWhichScrollsOnItsOwn) {
    struct Case {
        int winners;
        std::vector<std::pair<int, int>> firstColumnRows;  // {row, winner}
        std::vector<std::pair<int, int>> secondColumnRows;
    };
    const Case cases[] = {
        {1, {{5, 1}}, {}},
        {20, {{5, 1}, {24, 20}}, {}},
        {21, {{5, 1}, {24, 20}}, {{4, 21}}},
        {42, {{5, 1}, {24, 20}}, {{4, 21}, {25, 42}}},
        {43, {{5, 1}, {24, 20}}, {{4, 22}, {25, 43}}},
        {50, {{5, 1}, {24, 20}}, {{4, 29}, {25, 50}}},
    };
    for (const Case& c : cases) {
        PutWinners(c.winners);
        console.SetMode(ScreenMode::Columns80);
        ShowEndScreens();
        const Screen& screen = console.screen();
        for (const auto& [row, winner] : c.firstColumnRows) {
            EXPECT_EQ(screen.RowText(row).substr(0, WinnerName(winner).size()), WinnerName(winner))
                << "winners=" << c.winners << " row=" << row;
        }
        for (const auto& [row, winner] : c.secondColumnRows) {
            EXPECT_EQ(Region(row, 40, 39 + static_cast<int>(WinnerName(winner).size())), WinnerName(winner))
                << "winners=" << c.winners << " row=" << row;
            EXPECT_EQ(At(40, row).attribute.foreground, 2);
        }
        if (c.secondColumnRows.empty()) {
            EXPECT_EQ(screen.RowText(25), "") << "winners=" << c.winners;
        }
        // The title and the fixed entry never scroll away.
        EXPECT_NE(screen.RowText(1).find("Kvizomatom sa stali:"), std::string::npos) << "winners=" << c.winners;
        EXPECT_EQ(screen.RowText(3), "Programator tejto imitacie!") << "winners=" << c.winners;
        EXPECT_EQ(screen.Window(), (Rect{1, 1, 80, 25})) << "the full screen is the text area again";
    }
}

// The name prompt takes up to 255 characters, and a damaged file may hold a
// line feed: on the last row of the first column either would scroll the
// whole screen. What does not fit in rows 24 and 25 is cut instead.
TEST_F(HallOfFameTest, ALongNameOnTheLastRowIsCutAndNeverScrollsTheScreen) {
    struct Case {
        const char* what;
        std::string twentiethName;
        std::string row24;
        std::string row25;
    };
    const std::string longName = std::string(80, 'a') + std::string(80, 'b') + std::string(95, 'c');
    const Case cases[] = {
        {"255 characters", longName, std::string(80, 'a'), std::string(79, 'b')},
        {"line feeds", "Jo\n\n\nzo", "Jo", "  zo"},
    };
    for (const Case& c : cases) {
        std::string bytes;
        for (int number = 1; number <= 19; ++number) {
            bytes += RecordOf(WinnerName(number));
        }
        bytes += RecordOf(c.twentiethName) + RecordOf(WinnerName(21));
        PutHallOfFame(bytes);
        console.SetMode(ScreenMode::Columns80);
        ShowEndScreens();
        const Screen& screen = console.screen();
        EXPECT_NE(screen.RowText(1).find("Kvizomatom sa stali:"), std::string::npos) << c.what;
        EXPECT_EQ(screen.RowText(3), "Programator tejto imitacie!") << c.what;
        EXPECT_EQ(screen.RowText(5), WinnerName(1)) << c.what;
        EXPECT_EQ(screen.RowText(24).substr(0, std::min<std::size_t>(c.row24.size(), 39)), c.row24.substr(0, 39))
            << c.what;
        EXPECT_EQ(Region(25, 1, static_cast<int>(c.row25.size())), c.row25) << c.what;
        EXPECT_EQ(Region(4, 40, 39 + static_cast<int>(WinnerName(21).size())), WinnerName(21)) << c.what;
    }
}

TEST_F(HallOfFameTest, ANameWithSlovakLettersComesBackWithTheSameBytes) {
    const std::string_view name = "Ľuboš Ďurčo"_cp;
    for (std::size_t i = 0; i < 19 * name.size(); ++i) {
        random.Add(199);
    }
    ASSERT_EQ(RunProgram([&] { AppendHallOfFame(context, name); }).status, 0);
    ShowEndScreens();
    EXPECT_EQ(console.screen().RowText(5), "Ľuboš Ďurčo");
    for (std::size_t i = 0; i < name.size(); ++i) {
        EXPECT_EQ(At(1 + static_cast<int>(i), 5).glyph, static_cast<std::uint8_t>(name[i])) << "i=" << i;
    }
}

TEST_F(HallOfFameTest, AnOrdinaryKeyLeavesTheHallOfFameWaitingForAnother) {
    PutWinners(2);
    platform.Type("k");
    EXPECT_THROW(RunProgram([&] {
                     ThanksScreen(context);
                     ShowHallOfFame(context);
                 }),
                 ScriptExhausted);
    // The list was drawn before the wait for the second key.
    EXPECT_EQ(console.screen().RowText(6), "Hrac2");
}

// Another game appending its winner holds the file's lock from the start of
// the append to its end; the list waits for it and shows the winner whole.
TEST_F(HallOfFameTest, TheListWaitsForAWinnerAppendedByAnotherProcess) {
    PutWinners(1);
    int held[2];
    int go[2];
    ASSERT_EQ(::pipe(held), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t appender = ::fork();
    ASSERT_GE(appender, 0);
    if (appender == 0) {
        LockedAppend file(kHallOfFameFileName);
        char signal = 0;
        static_cast<void>(::write(held[1], &signal, 1));
        static_cast<void>(::read(go[0], &signal, 1));
        file.Append(RecordOf("Neskoro"), false);
        file.Close();
        ::_exit(0);
    }
    char signal = 0;
    ASSERT_EQ(::read(held[0], &signal, 1), 1);
    console.SetMode(ScreenMode::Columns80);
    platform.Press(Scan::Down);
    std::atomic<bool> listed = false;
    int status = -1;
    std::thread list([&] {
        status = RunProgram([&] { ShowHallOfFame(context); }).status;
        listed = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(listed) << "the list was drawn while an append held the file";
    ASSERT_EQ(::write(go[1], &signal, 1), 1);
    list.join();
    int appended = 0;
    ASSERT_EQ(::waitpid(appender, &appended, 0), appender);
    EXPECT_TRUE(WIFEXITED(appended) && WEXITSTATUS(appended) == 0);
    for (const int descriptor : {held[0], held[1], go[0], go[1]}) {
        ::close(descriptor);
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(console.screen().RowText(5), "Hrac1");
    EXPECT_EQ(console.screen().RowText(6), "Neskoro");
}

TEST_F(HallOfFameTest, ATruncatedLastRecordStillShowsWhatItHas) {
    PutHallOfFame(RecordOf("Jano") + "M" + std::string(19, 'z') + "a" + std::string(5, 'z'));
    ShowEndScreens();
    EXPECT_EQ(console.screen().RowText(5), "Jano");
    EXPECT_EQ(console.screen().RowText(6), "Ma");
}

}  // namespace
}  // namespace kvizomat::game
