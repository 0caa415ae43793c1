// Files written whole: what a write does with what stands at the name, a
// FIFO or a device written into, files committed together that fail
// together, and an append that waited while its file was replaced.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include "common/console/program_end.h"
#include "common/data/files.h"
#include "common/data/whole_file.h"
#include "tests/common/settings_test_folder.h"

namespace kvizomat {
namespace {

namespace fs = std::filesystem;

class WholeFileTest : public testing::SettingsFolderTest {
protected:
    static void MakeFifo(const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path; }
    static int Status(const std::function<void()>& write) { return RunProgram(write).status; }
};

TEST_F(WholeFileTest, WhatAWriteDoesWithWhatStandsAtTheName) {
    struct Case {
        const char* what;
        std::function<void()> lay;  // puts it at "data"
        WriteRules rules;
        int status;
        fs::file_type after;
        const char* bytes;  // of "data" afterwards, when it is a file
    };
    const auto file = [] { WriteBytes("data", "old"); };
    const auto link = [] { fs::create_symlink("elsewhere/target", "data"); };
    const Case cases[] = {
        {"nothing", [] {}, {}, 0, fs::file_type::regular, "new"},
        {"nothing, create only", [] {}, {.existing = Existing::Refuse}, 0, fs::file_type::regular, "new"},
        {"a file", file, {}, 0, fs::file_type::regular, "new"},
        {"a file, create only", file, {.existing = Existing::Refuse}, EEXIST, fs::file_type::regular, "old"},
        {"a link", link, {}, 0, fs::file_type::regular, "new"},
        {"a link, refused", link, {.link = LinkAtName::Refuse}, ELOOP, fs::file_type::symlink, nullptr},
        {"a folder", [] { fs::create_directory("data"); }, {}, EISDIR, fs::file_type::directory, nullptr},
        {"a FIFO", [] { MakeFifo("data"); }, {}, 0, fs::file_type::regular, "new"},
        {"a FIFO, create only",
         [] { MakeFifo("data"); },
         {.existing = Existing::Refuse},
         EEXIST,
         fs::file_type::fifo,
         nullptr},
    };
    WriteBytes("elsewhere/target", "target");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all("data");
        c.lay();
        EXPECT_EQ(Status([&] { WriteWholeFile("data", "new", c.rules); }), c.status);
        EXPECT_EQ(fs::symlink_status("data").type(), c.after);
        if (c.bytes != nullptr) {
            EXPECT_EQ(ReadBytes("data"), c.bytes);
        }
        // A link is never written through, and nothing is left beside.
        EXPECT_EQ(ReadBytes("elsewhere/target"), "target");
        EXPECT_EQ(FolderEntries(), (std::set<std::string>{"data", "elsewhere"}));
    }
}

TEST_F(WholeFileTest, AFifoOrACharacterDeviceIsWrittenIntoAndStays) {
    const WriteRules into{.special = SpecialAtName::WriteInto};
    MakeFifo("fifo");
    // The reader is there first, so that the write never waits for one.
    const int reader = ::open("fifo", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(Status([&] { WriteWholeFile("fifo", "through the FIFO", into); }), 0);
    char received[64] = {};
    const ssize_t count = ::read(reader, received, sizeof received);
    ::close(reader);
    EXPECT_EQ(std::string(received, static_cast<std::size_t>(std::max<ssize_t>(count, 0))), "through the FIFO");
    EXPECT_EQ(fs::symlink_status("fifo").type(), fs::file_type::fifo);

    // A socket cannot be written into by a name: refused, and it stays.
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, "socket", sizeof "socket");
    ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const ProgramOutcome refused = RunProgram([&] { WriteWholeFile("socket", "x", into); });
    ::close(socket);
    EXPECT_EQ(refused.status, EINVAL);
    EXPECT_EQ(refused.errorLine,
              (folder() / "socket").string() + ": is not a regular file (a socket), refused (error 22)");
    EXPECT_EQ(fs::symlink_status("socket").type(), fs::file_type::socket);
    EXPECT_EQ(FolderEntries(), (std::set<std::string>{"fifo", "socket"}));

    // The system's null device, made here: a wrong write replaces only the copy.
    if (::mknod("null", S_IFCHR | 0666, ::makedev(1, 3)) != 0) {
        GTEST_SKIP() << "only root makes a device to write into";
    }
    EXPECT_EQ(Status([&] { WriteWholeFile("null", "gone", into); }), 0);
    EXPECT_EQ(fs::symlink_status("null").type(), fs::file_type::character);
    EXPECT_EQ(FolderEntries(), (std::set<std::string>{"fifo", "null", "socket"}));
}

TEST_F(WholeFileTest, FilesCommittedTogetherLeaveEveryOldFileWhenOneFails) {
    struct Case {
        const char* what;
        std::function<void()> lay;  // puts something in the way of "second"
        WriteRules secondRules;
        int status;
    };
    const Case cases[] = {
        {"a folder", [] { fs::create_directory("second"); }, {}, EISDIR},
        {"a link, refused", [] { fs::create_symlink("first", "second"); }, {.link = LinkAtName::Refuse}, ELOOP},
        {"a file, create only", [] { WriteBytes("second", "old second"); }, {.existing = Existing::Refuse}, EEXIST},
    };
    for (const bool firstExists : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (firstExists ? "" : ", no first file yet"));
            for (const char* name : {"first", "second"}) {
                fs::remove_all(name);
            }
            if (firstExists) {
                WriteBytes("first", "old first");
            }
            c.lay();
            const std::set<std::string> before = FolderEntries();
            const NewFile files[] = {{"first", "new first"}, {"second", "new second", c.secondRules}};
            EXPECT_EQ(Status([&] { WriteWholeFiles(files); }), c.status);
            EXPECT_EQ(FolderEntries(), before);
            if (firstExists) {
                EXPECT_EQ(ReadBytes("first"), "old first");
            }
        }
    }
    fs::remove_all("second");
    const NewFile files[] = {{"first", "new first"}, {"second", "new second"}};
    WriteWholeFiles(files);
    EXPECT_EQ(ReadBytes("first"), "new first");
    EXPECT_EQ(ReadBytes("second"), "new second");
    EXPECT_EQ(FolderEntries(), (std::set<std::string>{"first", "second"}));
}

// An append that opened the file and then waited for its lock while a
// writer replaced the file whole adds its record to the new file, not to
// the old one that the rename took away.
TEST_F(WholeFileTest, AnAppendThatWaitedWhileTheFileWasReplacedAddsToTheNewFile) {
    WriteBytes("otazky.l00", "old;");
    std::optional<LockedAppend> held(std::in_place, "otazky.l00");
    std::thread appender([] { AppendToExistingFile("otazky.l00", "record;"); });
    // Long enough for the appender to open the old file and wait for its lock.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Replaced by hand: the writer itself would wait for the lock held here.
    WriteBytes("replacement", "new;");
    fs::rename("replacement", "otazky.l00");
    held.reset();
    appender.join();
    EXPECT_EQ(ReadBytes("otazky.l00"), "new;record;");
}

}  // namespace
}  // namespace kvizomat
