// A rewrite that cannot complete: the old kvizomat.cfg stays byte for byte,
// no temporary file is left, and the program ends with the error's number.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <unistd.h>

#include "common/console/program_end.h"
#include "common/data/password.h"
#include "common/data/settings.h"
#include "tests/common/settings_fixtures.h"
#include "tests/common/settings_test_folder.h"
#include "tests/support/file_size_limit.h"

namespace kvizomat {
namespace {

using testing::FileSizeLimit;
using testing::kDefaultFile;

class SettingsRewriteFailureTest : public testing::SettingsFolderTest {
protected:
    void ExpectOldFileWhole(const ProgramOutcome& outcome, int errorNumber) {
        EXPECT_EQ(outcome.status, errorNumber);
        EXPECT_TRUE(outcome.errorLine.starts_with((folder() / "kvizomat.cfg").string() + ": ")) << outcome.errorLine;
        EXPECT_EQ(ReadBytes(kSettingsFileName), kDefaultFile);
        EXPECT_EQ(FolderEntries(), (std::set<std::string>{"kvizomat.cfg", "kvizomat.pom"}));
    }
};

// The scratch copy (as large as the old file) can still be written, but
// the new file, one byte longer, cannot.
TEST_F(SettingsRewriteFailureTest, FullDiskLeavesTheOldFile) {
    struct Case {
        const char* name;
        SettingsKey key;
        std::string_view value;
    };
    const Case cases[] = {
        {"number", SettingsKey::TopRowBackground, "12"},
        {"text", SettingsKey::TopRowText, "Kvizomat 2001  Version 1.90"},
    };
    for (const Case& c : cases) {
        WriteBytes(kSettingsFileName, kDefaultFile);
        ProgramOutcome outcome;
        {
            FileSizeLimit limit(kDefaultFile.size());
            ASSERT_TRUE(limit.applied());
            outcome = RunProgram([&] { RewriteSetting(c.key, c.value); });
        }
        SCOPED_TRACE(c.name);
        ExpectOldFileWhole(outcome, EFBIG);
        EXPECT_EQ(ReadBytes(kSettingsScratchFileName), kDefaultFile);
    }
}

TEST_F(SettingsRewriteFailureTest, FullDiskLeavesTheOldFileInThePasswordForm) {
    WriteBytes(kSettingsFileName, kDefaultFile);
    ProgramOutcome outcome;
    {
        // Smaller than the file with a password, larger than the old one.
        FileSizeLimit limit(kDefaultFile.size() + 10);
        ASSERT_TRUE(limit.applied());
        outcome = RunProgram([] { RewritePasswordSetting(EncodePassword("abc")); });
    }
    ExpectOldFileWhole(outcome, EFBIG);
}

TEST_F(SettingsRewriteFailureTest, ReadOnlyFolderLeavesTheOldFile) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into a read-only folder; the file-size test covers root";
    }
    WriteBytes(kSettingsFileName, kDefaultFile);
    WriteBytes(kSettingsScratchFileName, "old scratch\r\n");
    std::filesystem::permissions(folder(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const ProgramOutcome outcome = RunProgram([] { RewriteSetting(SettingsKey::Sound, "4"); });
    std::filesystem::permissions(folder(), std::filesystem::perms::owner_all);
    ExpectOldFileWhole(outcome, EACCES);
}

// A file too large to copy whole into memory is refused before anything is
// written; the readers take its first part and default the rest.
TEST_F(SettingsRewriteFailureTest, OversizedFile) {
    {
        // 64 MiB of zero bytes (a sparse file), then a setting line.
        WriteBytes(kSettingsFileName, "\":2\r\n");
        std::filesystem::resize_file(kSettingsFileName, 64u * 1024u * 1024u);
        std::ofstream append(std::filesystem::path(kSettingsFileName), std::ios::binary | std::ios::app);
        append << "#:9\r\n";
    }
    const std::uintmax_t size = std::filesystem::file_size(kSettingsFileName);
    const ProgramOutcome outcome = RunProgram([] { RewriteSetting(SettingsKey::Sound, "4"); });
    EXPECT_EQ(outcome.status, EFBIG);
    EXPECT_EQ(std::filesystem::file_size(kSettingsFileName), size);
    EXPECT_EQ(FolderEntries(), (std::set<std::string>{"kvizomat.cfg"}));
    const Settings settings = ReadSettings();
    EXPECT_EQ(settings.topRowBackground, 2);
    EXPECT_EQ(settings.topRowTextColor, 15);  // beyond the limit: the default
}

}  // namespace
}  // namespace kvizomat
