// Many games appending their winners to one kvizomat.lhm at the same time:
// every record arrives whole, none is lost or interleaved with another, and
// the file reads back as exactly the names appended.
#include <gtest/gtest.h>

#include "tests/support/scratch_folder.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/console/console.h"
#include "common/console/random.h"
#include "common/console/test_double/fake_platform.h"
#include "game/context.h"
#include "game/hall_of_fame.h"

namespace kvizomat::game {
namespace {

struct Case {
    const char* name;
    int processes;
    int winnersEach;
    std::size_t nameLength;  // long names make records far above one pipe buffer
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

std::string WinnerName(const Case& c, int process, int winner) {
    std::string name = "P" + std::to_string(process) + "W" + std::to_string(winner) + "-";
    name.resize(std::max(name.size(), c.nameLength), static_cast<char>('a' + process % 26));
    return name;
}

// Waits for the start signal (the pipe closing), then appends its winners.
[[noreturn]] void AppendWinners(const Case& c, int process, int startPipe) {
    char ignored = 0;
    while (::read(startPipe, &ignored, 1) > 0) {
    }
    try {
        for (int winner = 0; winner < c.winnersEach; ++winner) {
            testing::FakePlatform platform;
            Console console(platform);
            SeededRandom random;
            GameContext context(console, random);
            AppendHallOfFame(context, WinnerName(c, process, winner));
        }
    } catch (...) {
        _exit(1);
    }
    _exit(0);
}

// The records by the format, each checked whole: the name's characters at
// every twentieth byte, filler from 37 to 236 between them, "#" after.
std::vector<std::string> ReadRecords(const std::string& file, std::string& fault) {
    std::vector<std::string> names;
    std::size_t at = 0;
    while (at < file.size()) {
        std::string name;
        while (at < file.size() && file[at] != kRecordEnd) {
            name += file[at];
            for (std::size_t filler = 1; filler <= kFillerPerCharacter; ++filler) {
                const auto byte = at + filler < file.size() ? static_cast<unsigned char>(file[at + filler]) : 0;
                if (byte < 37 || byte > 236) {
                    fault = "a filler byte out of range at " + std::to_string(at + filler);
                    return names;
                }
            }
            at += 1 + kFillerPerCharacter;
        }
        if (at >= file.size()) {
            fault = "the file ends inside a record";
            return names;
        }
        ++at;
        names.push_back(name);
    }
    return names;
}

class ConcurrentWinners : public ::testing::TestWithParam<Case> {
private:
    kvizomat::testing::ScratchFolder scratch_;
};

TEST_P(ConcurrentWinners, EveryRecordArrivesWholeAndReadable) {
    const Case& c = GetParam();
    std::ofstream(std::string(kHallOfFameFileName), std::ios::binary).close();
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> children;
    for (int process = 0; process < c.processes; ++process) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(start[1]);
            AppendWinners(c, process, start[0]);
        }
        children.push_back(child);
    }
    ::close(start[0]);
    ::close(start[1]);  // all of them start now
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a process failed to append";
    }

    std::ifstream in(std::string(kHallOfFameFileName), std::ios::binary);
    const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string fault;
    std::vector<std::string> names = ReadRecords(file, fault);
    EXPECT_EQ(fault, "");
    std::vector<std::string> expected;
    for (int process = 0; process < c.processes; ++process) {
        for (int winner = 0; winner < c.winnersEach; ++winner) {
            expected.push_back(WinnerName(c, process, winner));
        }
    }
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ConcurrentWinners,
                         ::testing::Values(Case{"ShortNames", 12, 60, 4}, Case{"LongestNames", 8, 25, 255}),
                         [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace kvizomat::game
