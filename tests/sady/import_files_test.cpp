// What an import and an export do to the files around them: a failed
// replacement leaves both old files, an editor storing into the file is
// waited for, root leaves a player's files the player's, and an export to a
// FIFO or a device writes into it instead of replacing it.
#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "common/data/files.h"
#include "sady/commands.h"
#include "tests/sady/sady_fixture.h"

namespace kvizomat::sady {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kCsv =
    "level,question,A,B,C,D,correct\r\n"
    "4,Nova,a,b,c,d,B\r\n";
constexpr std::string_view kStored = "\x04\r\n4.Nova\r\nAlfa:a\r\nBeta:b\r\nGama:c\r\nDelta:d\r\nGood:B\r\n";
constexpr std::string_view kOld = "\x04\r\n1.Stara\r\nAlfa:a\r\nBeta:b\r\nGama:c\r\nDelta:d\r\nGood:A\r\n";

// Someone other than the user running the tests; only root can hand a file
// to them.
constexpr uid_t kOtherUser = 65534;
constexpr gid_t kOtherGroup = 65534;

class ImportFiles : public testing::SadyFolder {
protected:
    ImportFiles() {
        Put("set.csv", kCsv);
        Put("otazky.l00", kOld);
        Put("otazky.b00", kOld);
    }
};

TEST_F(ImportFiles, AReplacementThatFailsLeavesBothOldFiles) {
    fs::remove("otazky.b00");
    fs::create_directory("otazky.b00");
    const std::vector<std::string> before = Names();
    const testing::CommandResult result = Sady({"import", "--replace", "set.csv", "00"});
    EXPECT_EQ(result.status, EISDIR);
    EXPECT_EQ(result.err, "kvizomat-sady: " + (Folder() / "otazky.b00").string() + ": Is a directory (error 21)\n");
    EXPECT_EQ(Bytes("otazky.l00"), kOld);
    EXPECT_TRUE(fs::is_directory("otazky.b00"));
    EXPECT_EQ(Names(), before);
}

// The editor holds the lock of the "l" file from its append until the plain
// copy is written; an import that went ahead meanwhile would lose the
// question the editor has just reported stored.
TEST_F(ImportFiles, AnImportWaitsForAnEditorStoringIntoTheSameFile) {
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    const pid_t import = ::fork();
    ASSERT_GE(import, 0);
    if (import == 0) {
        ::close(start[1]);
        char ignored = 0;
        static_cast<void>(::read(start[0], &ignored, 1));
        ::_exit(Sady({"import", "--replace", "set.csv", "00"}).status);
    }
    ::close(start[0]);
    std::optional<LockedAppend> store(std::in_place, "otazky.l00");
    ::close(start[1]);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(Bytes("otazky.l00"), kOld) << "replaced while the editor stored into it";
    store.reset();
    int status = 0;
    ASSERT_EQ(::waitpid(import, &status, 0), import);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Bytes("otazky.l00"), kStored);
}

TEST_F(ImportFiles, RootsImportLeavesAPlayersFilesThePlayers) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can hand files to another user";
    }
    for (const char* name : {"otazky.l00", "otazky.b00"}) {
        ASSERT_EQ(::chown(name, kOtherUser, kOtherGroup), 0);
        ASSERT_EQ(::chmod(name, 0640), 0);
    }
    ASSERT_EQ(Sady({"import", "--replace", "set.csv", "00"}).status, 0);
    for (const char* name : {"otazky.l00", "otazky.b00"}) {
        struct stat after {};
        ASSERT_EQ(::stat(name, &after), 0);
        EXPECT_EQ(after.st_uid, kOtherUser) << name;
        EXPECT_EQ(after.st_gid, kOtherGroup) << name;
        EXPECT_EQ(after.st_mode & 07777, 0640u) << name;
    }
    EXPECT_EQ(Bytes("otazky.l00"), kStored);
}

TEST_F(ImportFiles, AnExportToAFifoOrADeviceWritesIntoIt) {
    ASSERT_EQ(::mkfifo("fifo", 0644), 0);
    // The reader is there first, so that the export never waits for one.
    const int reader = ::open("fifo", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const testing::CommandResult toFifo = Sady({"export", "00", "fifo"});
    std::string received(4096, '\0');
    const ssize_t count = ::read(reader, received.data(), received.size());
    ::close(reader);
    received.resize(static_cast<std::size_t>(std::max<ssize_t>(count, 0)));
    EXPECT_EQ(toFifo.status, 0) << toFifo.err;
    EXPECT_EQ(received, Sady({"export", "00"}).out);
    EXPECT_NE(received.find("Stara"), std::string::npos) << received;
    EXPECT_EQ(fs::symlink_status("fifo").type(), fs::file_type::fifo);

    // The system's null device, made here: a wrong export replaces only the copy.
    if (::mknod("null", S_IFCHR | 0666, ::makedev(1, 3)) != 0) {
        GTEST_SKIP() << "only root makes a device to export to";
    }
    const testing::CommandResult toDevice = Sady({"export", "00", "null"});
    EXPECT_EQ(toDevice.status, 0) << toDevice.err;
    EXPECT_EQ(fs::symlink_status("null").type(), fs::file_type::character);
    EXPECT_EQ(Names(), (std::vector<std::string>{"fifo", "null", "otazky.b00", "otazky.l00", "set.csv"}));
}

}  // namespace
}  // namespace kvizomat::sady
