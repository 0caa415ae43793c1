// The order of the calls that make a whole-file write survive a crash, seen
// by intercepting them: this test program is linked with --wrap for fsync,
// rename, renameat2 and link, so that the file layer's calls come here first.
// Each new file's data is flushed before any rename, and the folder after
// the last one; a rename that fails puts back the file renamed before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/console/program_end.h"
#include "common/data/files.h"
#include "common/data/question_file.h"
#include "common/data/question_file_store.h"
#include "common/data/whole_file.h"
#include "tests/common/settings_test_folder.h"

// The linker's own names for the system's functions and their stand-ins.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {
int __real_fsync(int descriptor);
int __real_rename(const char* from, const char* to);
int __real_renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags);
int __real_link(const char* from, const char* to);
int __wrap_fsync(int descriptor);
int __wrap_rename(const char* from, const char* to);
int __wrap_renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags);
int __wrap_link(const char* from, const char* to);
}
// NOLINTEND(bugprone-reserved-identifier)

namespace kvizomat {
namespace {

namespace fs = std::filesystem;

// A name as the log shows it: temporary files without their random part.
std::string Shown(const fs::path& path) {
    const std::string name = path.filename().string();
    const std::size_t infix = name.find(".partial-");
    return infix == std::string::npos ? name : name.substr(0, infix) + ".partial";
}

// The intercepted calls while a test records them. The wrappers are plain
// functions the linker puts in place of the system's, so they reach the
// log through this one place.
struct CallLog {
    bool recording = false;
    std::vector<std::string> calls;
    std::string failRenameTo;  // a rename to this name fails with EIO
    int renameNewError = 0;    // a rename that must not replace fails with this
    int linkError = 0;         // a second name fails with this

    static CallLog& Get() {
        static CallLog log;
        return log;
    }

    int Rename(const char* from, const char* to, const char* how) {
        if (!recording) {
            return 0;
        }
        calls.push_back(std::string(how) + " " + Shown(from) + " " + Shown(to));
        if (Shown(to) == failRenameTo) {
            calls.back() += " failed";
            errno = EIO;
            return -1;
        }
        if (how == std::string_view("rename-new") && renameNewError != 0) {
            calls.back() += " failed";
            errno = renameNewError;
            return -1;
        }
        return 0;
    }

    int Link(const char* from, const char* to) {
        if (!recording) {
            return 0;
        }
        calls.push_back("link " + Shown(from) + " " + Shown(to));
        if (linkError != 0) {
            calls.back() += " failed";
            errno = linkError;
            return -1;
        }
        return 0;
    }
};

}  // namespace
}  // namespace kvizomat

using kvizomat::CallLog;

// NOLINTBEGIN(bugprone-reserved-identifier)
int __wrap_fsync(int descriptor) {
    CallLog& log = CallLog::Get();
    if (log.recording) {
        struct stat info {};
        char target[PATH_MAX] = {};
        const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
        const ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
        const std::string path(target, static_cast<std::size_t>(std::max<ssize_t>(length, 0)));
        log.calls.push_back(::fstat(descriptor, &info) == 0 && S_ISDIR(info.st_mode)
                                ? "fsync folder"
                                : "fsync " + kvizomat::Shown(path));
    }
    return __real_fsync(descriptor);
}

int __wrap_rename(const char* from, const char* to) {
    if (CallLog::Get().Rename(from, to, "rename") != 0) {
        return -1;
    }
    return __real_rename(from, to);
}

int __wrap_renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags) {
    if (CallLog::Get().Rename(from, to, "rename-new") != 0) {
        return -1;
    }
    return __real_renameat2(fromFolder, from, toFolder, to, flags);
}

int __wrap_link(const char* from, const char* to) {
    if (CallLog::Get().Link(from, to) != 0) {
        return -1;
    }
    return __real_link(from, to);
}
// NOLINTEND(bugprone-reserved-identifier)

namespace kvizomat {
namespace {

class WholeFileCallsTest : public testing::SettingsFolderTest {
protected:
    WholeFileCallsTest() { CallLog::Get() = {}; }
    ~WholeFileCallsTest() override { CallLog::Get() = {}; }

    static std::vector<std::string> Recorded(const std::function<void()>& write, int expectedStatus = 0) {
        CallLog::Get().recording = true;
        EXPECT_EQ(RunProgram(write).status, expectedStatus);
        CallLog::Get().recording = false;
        return CallLog::Get().calls;
    }
};

TEST_F(WholeFileCallsTest, TheDataIsFlushedBeforeTheRenameAndTheFolderAfterIt) {
    WriteBytes("data", "old");
    EXPECT_EQ(Recorded([] { WriteWholeFile("data", "new"); }),
              (std::vector<std::string>{"fsync .data.partial", "rename .data.partial data", "fsync folder"}));
    CallLog::Get().calls.clear();
    EXPECT_EQ(
        Recorded([] { WriteWholeFile("created", "new", {.existing = Existing::Refuse}); }),
        (std::vector<std::string>{"fsync .created.partial", "rename-new .created.partial created", "fsync folder"}));
}

// Where a rename cannot refuse to replace, a second name is as exclusive;
// where there are no second names either (none on the file system, none
// for this file; Emscripten's file system has none and says EMLINK), the
// new file is renamed in place under the folder's lock.
TEST_F(WholeFileCallsTest, WithoutSecondNamesANewFileIsRenamedInPlace) {
    for (const int error : {EPERM, ENOTSUP, ENOSYS, EMLINK}) {
        SCOPED_TRACE(error);
        fs::remove("created");
        CallLog::Get() = {};
        CallLog::Get().renameNewError = EINVAL;
        CallLog::Get().linkError = error;
        EXPECT_EQ(Recorded([] { WriteWholeFile("created", "new", {.existing = Existing::Refuse}); }),
                  (std::vector<std::string>{"fsync .created.partial", "rename-new .created.partial created failed",
                                            "link .created.partial created failed", "rename .created.partial created",
                                            "fsync folder"}));
        EXPECT_EQ(ReadBytes("created"), "new");
    }
}

TEST_F(WholeFileCallsTest, FilesCommittedTogetherAreAllFlushedBeforeTheFirstRename) {
    WriteBytes("otazky.l00", "old");
    WriteBytes("otazky.b00", "old");
    EXPECT_EQ(Recorded([] { WriteQuestionFilePair("otazky.l00", "new", {}); }),
              (std::vector<std::string>{"fsync .otazky.l00.partial", "fsync .otazky.b00.partial",
                                        "rename .otazky.l00.partial otazky.l00",
                                        "rename .otazky.b00.partial otazky.b00", "fsync folder"}));
}

TEST_F(WholeFileCallsTest, ARenameThatFailsPutsBackTheFileRenamedBeforeIt) {
    const std::string oldFull = "\x04\r\n1.St\xa0ra\r\n";
    for (const bool plainExists : {true, false}) {
        SCOPED_TRACE(plainExists ? "with a plain copy" : "no plain copy yet");
        fs::remove("otazky.b00");
        WriteBytes("otazky.l00", oldFull);
        if (plainExists) {
            WriteBytes("otazky.b00", ToPlainLetters(oldFull));
        }
        const std::set<std::string> before = FolderEntries();
        CallLog::Get() = {};
        CallLog::Get().failRenameTo = "otazky.b00";
        const std::vector<std::string> calls =
            Recorded([] { WriteQuestionFilePair("otazky.l00", "\x04\r\n1.Nov\xa0\r\n", {}); }, EIO);
        EXPECT_EQ(calls,
                  (std::vector<std::string>{
                      "fsync .otazky.l00.partial", "fsync .otazky.b00.partial", "rename .otazky.l00.partial otazky.l00",
                      "rename .otazky.b00.partial otazky.b00 failed", "rename .otazky.l00.partial otazky.l00"}));
        EXPECT_EQ(ReadBytes("otazky.l00"), oldFull);
        if (plainExists) {
            EXPECT_EQ(ReadBytes("otazky.b00"), ToPlainLetters(oldFull));
        }
        EXPECT_EQ(FolderEntries(), before);
    }
}

// A record appended in place (a winner in the hall of fame, a question the
// editor adds) is on the disk before the program goes on: a power cut
// right after the winner's screen must not lose the winner.
TEST_F(WholeFileCallsTest, AnAppendedRecordIsFlushedBeforeTheCallReturns) {
    const std::vector<std::pair<std::string, std::function<void()>>> appends = {
        {"kvizomat.lhm", [] { AppendToExistingFile("kvizomat.lhm", "Jano\x01"); }},
        {"otazky.l00",
         [] {
             AppendQuestionRecord(
                 "otazky.l00", {.questionText = "Q", .optionA = "A", .optionB = "B", .optionC = "C", .optionD = "D"});
         }},
    };
    for (const auto& [name, append] : appends) {
        SCOPED_TRACE(name);
        WriteBytes(name, "");
        CallLog::Get().calls.clear();
        const std::vector<std::string> calls = Recorded(append);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "fsync " + name), 1);
    }
}

}  // namespace
}  // namespace kvizomat
