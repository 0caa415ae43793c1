// Data files and the file-error convention.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/support/scratch_folder.h"

#include "common/console/program_end.h"
#include "common/data/files.h"
#include "common/data/whole_file.h"

namespace kvizomat {
namespace {

class FilesTest : public ::testing::Test {
protected:
    static void Put(const char* name, std::string_view bytes) { testing::PutFile(name, bytes); }
    const std::filesystem::path& Folder() const { return scratch_.path(); }

private:
    testing::ScratchFolder scratch_;
};

// The program runs in the game folder, seldom the folder the player is in:
// the line names the file by its whole path.
TEST_F(FilesTest, AMissingFileEndsTheProgramWithStatusTwo) {
    const ProgramOutcome outcome = RunProgram([] { DataFile::Open("kvizomat.cfg", FileMode::Read); });
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.errorLine, (Folder() / "kvizomat.cfg").string() + ": No such file or directory (error 2)");
}

TEST_F(FilesTest, APlannedEndCarriesItsStatus) {
    EXPECT_EQ(RunProgram([] { EndProgram(0); }).status, 0);
    EXPECT_EQ(RunProgram([] { EndProgram(7); }).status, 7);
    EXPECT_EQ(RunProgram([] {}).status, 0);
    EXPECT_TRUE(RunProgram([] { EndProgram(0); }).errorLine.empty());
}

TEST_F(FilesTest, ReadsLinesWithAnyLineEnd) {
    Put("lines", "one\r\ntwo\nthree\rfour");
    DataFile file = DataFile::Open("lines", FileMode::Read);
    EXPECT_EQ(file.ReadLine(), "one");
    EXPECT_EQ(file.ReadLine(), "two");
    EXPECT_EQ(file.ReadLine(), "three");
    EXPECT_FALSE(file.AtEndOfLine());
    EXPECT_EQ(file.ReadLine(), "four");
    EXPECT_TRUE(file.AtEnd());
    EXPECT_TRUE(file.AtEndOfLine());
    EXPECT_EQ(file.ReadByte(), std::nullopt);
}

TEST_F(FilesTest, CreateTruncatesAndAppendAdds) {
    Put("data", "old contents");
    {
        DataFile file = DataFile::Open("data", FileMode::Create);
        file.Write("ab");
        file.Close();
    }
    {
        DataFile file = DataFile::Open("data", FileMode::Append);
        file.Write(std::string_view("c\0d", 3));
        file.Close();
    }
    EXPECT_EQ(ReadWholeFile("data"), std::string("abc\0d", 5));
}

TEST_F(FilesTest, AtomicReplaceLeavesNoTemporaryFile) {
    Put("kvizomat.cfg", "old");
    WriteWholeFile("kvizomat.cfg", "new\r\n");
    EXPECT_EQ(ReadWholeFile("kvizomat.cfg"), "new\r\n");
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(".")) {
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(FilesTest, AFailedAtomicReplaceKeepsTheOldFile) {
    Put("kvizomat.cfg", "old");
    // The target's folder does not exist: even root cannot write there.
    EXPECT_THROW(WriteWholeFile("missing/kvizomat.cfg", "new"), FileError);
    // A directory in the target's place cannot be replaced by a file.
    std::filesystem::create_directory("taken");
    EXPECT_THROW(WriteWholeFile("taken", "new"), FileError);
    EXPECT_EQ(ReadWholeFile("kvizomat.cfg"), "old");
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(".")) {
        ++entries;
    }
    EXPECT_EQ(entries, 2);
}

}  // namespace
}  // namespace kvizomat
