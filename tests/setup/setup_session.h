// What the tests of setup share: a fresh folder per test, one run of the
// program on the test double with its keys scripted, the settings files the
// runs start from, and readers of the screen.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "common/console/console.h"
#include "common/console/program_end.h"
#include "common/console/test_double/fake_platform.h"
#include "setup/setup.h"
#include "tests/support/scratch_folder.h"

namespace kvizomat::testing {

// The default file, spelled out: the warning line and fifteen settings, every
// line ending with CR LF.
inline constexpr std::string_view kDefaultFile =
    "STOP! - TENTO SUBOR NEEDITUJ ANI HO NEVYMAZUJ! NECHAJ HO TAK!\r\n"
    "\":1\r\n"
    "#:15\r\n"
    "$:Kvizomat 2001  Version 1.9\r\n"
    "%:4\r\n"
    "&:15\r\n"
    "(:1\r\n"
    "):4\r\n"
    "*:7\r\n"
    "+:12\r\n"
    "/:10\r\n"
    ";:14\r\n"
    "<:4\r\n"
    "=:4\r\n"
    ">:3\r\n"
    "_:0\r\n";

// A file whose every value differs from its default and from its neighbours,
// so that a value read from or written to the wrong key shows.
inline constexpr std::string_view kDistinctFile =
    "STOP! - TENTO SUBOR NEEDITUJ ANI HO NEVYMAZUJ! NECHAJ HO TAK!\r\n"
    "\":2\r\n"
    "#:13\r\n"
    "$:Hra o milion\r\n"
    "%:5\r\n"
    "&:11\r\n"
    "(:6\r\n"
    "):3\r\n"
    "*:2\r\n"
    "+:9\r\n"
    "/:5\r\n"
    ";:1\r\n"
    "<:3\r\n"
    "=:3\r\n"
    ">:3\r\n"
    "_:0\r\n";

// The file with the value of one key replaced, found line by line.
std::string WithValue(std::string_view file, char key, std::string_view value);
// The value of one key, found line by line.
std::string ValueOf(std::string_view file, char key);

// A fresh, empty current folder for each test.
class SetupTest : public ::testing::Test {
protected:
    static void WriteSettings(std::string_view bytes);
    static std::string Settings();
    static bool SettingsExist();

private:
    kvizomat::testing::ScratchFolder scratch_;
};

// One run of setup. The keys are typed ahead; Run() goes on until the
// program ends or waits for a key the script does not hold.
class Session {
public:
    Session& Down(int times = 1);
    Session& Up(int times = 1);
    Session& Enter();
    Session& Press(std::uint8_t code);
    Session& Press(Scan scan);
    Session& Type(std::string_view utf8);
    // Moves the bar down to each item in turn and chooses it.
    Session& Open(const std::vector<int>& itemsFromTheTop);

    // The outcome, or nothing while setup still waits for a key.
    std::optional<ProgramOutcome> Run();

    const Screen& screen() const { return console.screen(); }

    kvizomat::testing::FakePlatform platform;
    Console console{platform};
    setup::SetupStart start;
};

// Screen readers.
// The row whose first cell lies under the blue bar, or 0.
int BarRow(const Screen& screen, int fromColumn = 1);
// How many cells of the row from the column on lie under the blue bar.
int BarWidth(const Screen& screen, int row, int fromColumn = 1);
// The row's text without leading or trailing blanks.
std::string Trimmed(const Screen& screen, int row);
// The 25 rows, each without trailing blanks, each ended by a line break.
std::string WholeScreen(const Screen& screen);
// A golden text of tests/setup/golden.
std::string Golden(std::string_view name);

}  // namespace kvizomat::testing
