// Appending whole records to a file that must exist: never created, and
// records of writers appending at the same time never interleave.
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/file_size_limit.h"
#include "tests/support/scratch_folder.h"

#include "common/console/program_end.h"
#include "common/data/files.h"

namespace kvizomat {
namespace {

class AppendTest : public ::testing::Test {
protected:
    static std::string Contents(const char* name) { return testing::FileBytes(name); }

private:
    testing::ScratchFolder scratch_;
};

TEST_F(AppendTest, AMissingFileIsErrorTwoAndStaysMissing) {
    const ProgramOutcome outcome = RunProgram([] { AppendToExistingFile("kvizomat.lhm", "E#"); });
    EXPECT_EQ(outcome.status, 2);
    EXPECT_FALSE(std::filesystem::exists("kvizomat.lhm"));
}

TEST_F(AppendTest, BytesGoAfterWhatTheFileHeld) {
    std::ofstream("kvizomat.lhm", std::ios::binary) << "old";
    AppendToExistingFile("kvizomat.lhm", std::string("n\0w", 3));
    AppendToExistingFile("kvizomat.lhm", "");
    EXPECT_EQ(Contents("kvizomat.lhm"), std::string("oldn\0w", 6));
}

// A full disk (a file-size limit) with room for part of the record: the
// write is taken back, whatever the length of the part that fitted.
TEST_F(AppendTest, ARecordCutShortByAFullDiskIsTakenBack) {
    struct Case {
        std::size_t room;
        std::size_t record;
    };
    for (const Case c : {Case{4096, 5101}, Case{22, 2}, Case{21, 1}, Case{30, 20 * 255 + 1}}) {
        const std::string before = "H" + std::string(19, 'z') + "#";
        std::ofstream("kvizomat.lhm", std::ios::binary) << before;
        ProgramOutcome outcome;
        {
            const testing::FileSizeLimit disk(c.room);
            ASSERT_TRUE(disk.applied());
            outcome = RunProgram([&] { AppendToExistingFile("kvizomat.lhm", std::string(c.record - 1, 'x') + "#"); });
        }
        EXPECT_EQ(outcome.status, EFBIG) << "room=" << c.room << " record=" << c.record;
        EXPECT_EQ(Contents("kvizomat.lhm"), before) << "room=" << c.room << " record=" << c.record;
    }
}

// Records larger than a stdio buffer (a 255-character name makes 5101 bytes)
// written by many writers at once, each through its own descriptor as
// separate game processes would.
TEST_F(AppendTest, RecordsAppendedAtTheSameTimeStayWhole) {
    std::ofstream("kvizomat.lhm", std::ios::binary).flush();
    constexpr int kWriters = 8;
    constexpr int kRecordsEach = 40;
    constexpr std::size_t kRecordBytes = 255 * 20 + 1;
    std::vector<std::thread> writers;
    for (int writer = 0; writer < kWriters; ++writer) {
        writers.emplace_back([writer] {
            const std::string record = std::string(kRecordBytes - 1, static_cast<char>('a' + writer)) + "#";
            for (int i = 0; i < kRecordsEach; ++i) {
                AppendToExistingFile("kvizomat.lhm", record);
            }
        });
    }
    for (std::thread& writer : writers) {
        writer.join();
    }
    const std::string contents = Contents("kvizomat.lhm");
    ASSERT_EQ(contents.size(), kRecordBytes * kWriters * kRecordsEach);
    for (std::size_t start = 0; start < contents.size(); start += kRecordBytes) {
        const std::string record = contents.substr(start, kRecordBytes);
        EXPECT_EQ(record, std::string(kRecordBytes - 1, record[0]) + "#") << "record at byte " << start;
    }
}

}  // namespace
}  // namespace kvizomat
