// Data files in a shared folder: links put in their place, FIFOs and
// devices, files of other users, scratch files a killed save left behind,
// and two programs saving at the same moment.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/console/program_end.h"
#include "common/data/files.h"
#include "common/data/password.h"
#include "common/data/question_file.h"
#include "common/data/question_file_store.h"
#include "common/data/settings.h"
#include "tests/common/settings_fixtures.h"
#include "tests/common/settings_test_folder.h"

namespace kvizomat {
namespace {

namespace fs = std::filesystem;
using testing::kDefaultFile;

// Someone other than the user running the tests; only root can hand a file
// to them.
constexpr uid_t kOtherUser = 65534;
constexpr gid_t kOtherGroup = 65534;

const QuestionRecord kRecord{3, "Hlavne mesto?", "Praha", "Bratislava", "Viden", "Budapest", 'B'};

class FileSafetyTest : public testing::SettingsFolderTest {
protected:
    static std::set<std::string> EntriesOf(const fs::path& folder) {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }
    static void MakeFifo(const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path; }
};

// The attack: anyone who may create kvizomat.pom in a shared folder points
// it at a file of the user who runs setup next.
TEST_F(FileSafetyTest, SetupNeverWritesThroughALinkAtTheScratchFile) {
    struct Case {
        const char* name;
        bool targetExists;
    };
    for (const Case& c : {Case{"to another file", true}, Case{"leading nowhere", false}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all("victim");
        fs::remove("kvizomat.pom");
        WriteBytes(kSettingsFileName, kDefaultFile);
        if (c.targetExists) {
            WriteBytes("victim/notes.txt", "precious\n");
        } else {
            fs::create_directory("victim");
        }
        fs::create_symlink("victim/notes.txt", kSettingsScratchFileName);

        RewriteSetting(SettingsKey::Sound, "4");

        EXPECT_EQ(ReadSettingNumber(SettingsKey::Sound), 4);
        EXPECT_EQ(fs::symlink_status(kSettingsScratchFileName).type(), fs::file_type::regular);
        EXPECT_EQ(ReadBytes(kSettingsScratchFileName), kDefaultFile);
        if (c.targetExists) {
            EXPECT_EQ(ReadBytes("victim/notes.txt"), "precious\n");
        } else {
            EXPECT_FALSE(fs::exists("victim/notes.txt"));
        }
    }
}

// New files and the files opened for writing refuse a link at their name,
// one that leads nowhere included, and name the file in the error line.
TEST_F(FileSafetyTest, ANewFileIsNeverCreatedThroughALink) {
    struct Case {
        const char* name;
        std::function<void()> write;
    };
    const Case cases[] = {
        {"CreateNewFile", [] { CreateNewFile("otazky.l00"); }},
        {"Create", [] { DataFile::Open("otazky.l00", FileMode::Create).Close(); }},
        {"Append", [] { DataFile::Open("otazky.l00", FileMode::Append).Close(); }},
    };
    fs::create_directory("elsewhere");
    fs::create_symlink("elsewhere/planted", "otazky.l00");
    for (const Case& c : cases) {
        const ProgramOutcome outcome = RunProgram(c.write);
        EXPECT_EQ(outcome.status, ELOOP) << c.name;
        EXPECT_EQ(outcome.errorLine,
                  (folder() / "otazky.l00").string() + ": is a symbolic link, not written through (error 40)")
            << c.name;
        EXPECT_FALSE(fs::exists("elsewhere/planted")) << c.name;
        EXPECT_TRUE(fs::is_symlink("otazky.l00")) << c.name;
    }
}

TEST_F(FileSafetyTest, ANewFileIsCreatedEmptyAndAnExistingOneIsNotTouched) {
    CreateNewFile("otazky.l00");
    EXPECT_EQ(ReadBytes("otazky.l00"), "");
    WriteBytes("otazky.l01", "records");
    const ProgramOutcome outcome = RunProgram([] { CreateNewFile("otazky.l01"); });
    EXPECT_EQ(outcome.status, EEXIST);
    EXPECT_EQ(ReadBytes("otazky.l01"), "records");
}

// A player who links kvizomat.cfg on purpose keeps the link; the file it
// leads to is replaced beside itself, and kvizomat.pom stays in the
// current folder.
TEST_F(FileSafetyTest, ASettingsFileThatIsTheUsersOwnLinkStaysALink) {
    struct Case {
        const char* name;
        std::vector<std::pair<fs::path, fs::path>> links;  // name -> where it leads
        fs::path target;
    };
    const Case cases[] = {
        {"one link", {{"kvizomat.cfg", "shared/kvizomat.cfg"}}, "shared/kvizomat.cfg"},
        {"a chain", {{"kvizomat.cfg", "via.cfg"}, {"via.cfg", "shared/real.cfg"}}, "shared/real.cfg"},
        {"absolute", {{"kvizomat.cfg", ""}}, "shared/kvizomat.cfg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : fs::directory_iterator(folder())) {
            fs::remove_all(entry.path());
        }
        WriteBytes(c.target, kDefaultFile);
        for (const auto& [name, leadsTo] : c.links) {
            fs::create_symlink(leadsTo.empty() ? fs::absolute(c.target) : leadsTo, name);
        }

        RewriteSetting(SettingsKey::Sound, "4");
        EXPECT_EQ(ReadSettingNumber(SettingsKey::Sound), 4);
        RewritePasswordSetting(EncodePassword("abc"));
        EXPECT_TRUE(ReadSettings().passwordActive);

        for (const auto& [name, leadsTo] : c.links) {
            ASSERT_TRUE(fs::is_symlink(name)) << name;
        }
        EXPECT_EQ(ReadBytes(kSettingsScratchFileName), ReadBytes(c.target));
        EXPECT_EQ(EntriesOf("shared"), std::set<std::string>{c.target.filename().string()});

        ReplaceSettingsFile(kDefaultFile);
        EXPECT_TRUE(fs::is_symlink(kSettingsFileName));
        EXPECT_EQ(ReadBytes(c.target), kDefaultFile);
    }
}

// A link of another user may lead to a file of whoever runs the program
// (root in a player's folder): nothing is written through it.
TEST_F(FileSafetyTest, ALinkOfAnotherUserIsNotWrittenThrough) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can make a link that belongs to another user";
    }
    struct Case {
        const char* name;
        const char* file;
        std::function<void()> write;
    };
    const Case cases[] = {
        {"rewrite", "kvizomat.cfg", [] { RewriteSetting(SettingsKey::Sound, "4"); }},
        {"password", "kvizomat.cfg", [] { RewritePasswordSetting("0"); }},
        {"reset", "kvizomat.cfg", [] { ReplaceSettingsFile(kDefaultFile); }},
        {"hall of fame", "kvizomat.lhm",
         [] { AppendToExistingFile("kvizomat.lhm", "E" + std::string(19, 'z') + "#"); }},
        {"question record", "otazky.l00", [] { AppendQuestionRecord("otazky.l00", kRecord); }},
    };
    constexpr std::string_view kPrecious = "\":2\r\nprecious";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes("victim", kPrecious);
        fs::remove(c.file);
        fs::create_symlink("victim", c.file);
        ASSERT_EQ(::lchown(c.file, kOtherUser, kOtherGroup), 0);

        const ProgramOutcome outcome = RunProgram(c.write);
        EXPECT_EQ(outcome.status, ELOOP);
        EXPECT_EQ(outcome.errorLine, (folder() / c.file).string() +
                                         ": is a symbolic link of another user, not written through (error 40)");
        EXPECT_EQ(ReadBytes("victim"), kPrecious);
        EXPECT_TRUE(fs::is_symlink(c.file));
    }
    // Reading through it is harmless and stays possible.
    EXPECT_EQ(ReadSettingNumber(SettingsKey::TopRowBackground), 2);
}

// A FIFO or a device would block the program in open, or never end: every
// reader and writer refuses it at once, naming the file.
TEST_F(FileSafetyTest, WhatIsNotARegularFileIsRefusedAtOnce) {
    struct Case {
        const char* name;
        const char* file;
        std::function<void()> operation;
    };
    const Case cases[] = {
        {"ReadSettings", "kvizomat.cfg", [] { ReadSettings(); }},
        {"ReadSettingNumber", "kvizomat.cfg", [] { ReadSettingNumber(SettingsKey::Sound); }},
        {"RewriteSetting", "kvizomat.cfg", [] { RewriteSetting(SettingsKey::Sound, "4"); }},
        {"RewritePasswordSetting", "kvizomat.cfg", [] { RewritePasswordSetting("0"); }},
        {"hall of fame read", "kvizomat.lhm", [] { DataFile::Open("kvizomat.lhm", FileMode::Read); }},
        {"hall of fame append", "kvizomat.lhm", [] { AppendToExistingFile("kvizomat.lhm", "E#"); }},
        {"question record", "otazky.l00", [] { AppendQuestionRecord("otazky.l00", kRecord); }},
        {"plain copy", "otazky.l00", [] { WritePlainCopy("otazky.l00"); }},
        {"new question file", "otazky.l00", [] { CreateNewFile("otazky.l00"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(c.file);
        MakeFifo(c.file);
        const ProgramOutcome outcome = RunProgram(c.operation);
        EXPECT_EQ(outcome.status, EINVAL);
        EXPECT_EQ(outcome.errorLine,
                  (folder() / c.file).string() + ": is not a regular file (a FIFO), refused (error 22)");
        EXPECT_EQ(fs::status(c.file).type(), fs::file_type::fifo);
        fs::remove(c.file);
    }
    // A link to a device is followed for reading, and the device refused.
    fs::create_symlink("/dev/zero", kSettingsFileName);
    const ProgramOutcome outcome = RunProgram([] { ReadSettings(); });
    EXPECT_EQ(outcome.status, EINVAL);
    EXPECT_EQ(outcome.errorLine,
              (folder() / "kvizomat.cfg").string() + ": is not a regular file (a device), refused (error 22)");
}

// The scratch file is a copy that is made anew, so a FIFO, a link or a
// stray file at its name is replaced and never written through.
TEST_F(FileSafetyTest, AScratchFileThatIsAFifoIsReplacedByTheCopy) {
    WriteBytes(kSettingsFileName, kDefaultFile);
    MakeFifo(std::string(kSettingsScratchFileName));
    RewriteSetting(SettingsKey::Sound, "4");
    EXPECT_EQ(fs::symlink_status(kSettingsScratchFileName).type(), fs::file_type::regular);
    EXPECT_EQ(ReadBytes(kSettingsScratchFileName), kDefaultFile);
}

// What a save killed between creating its temporary file and the rename
// leaves is recognised by its name and removed by the next save of the
// same file; look-alikes and other files' scratch files stay.
TEST_F(FileSafetyTest, ScratchFilesOfAKilledSaveGoWithTheNextSave) {
    WriteBytes(kSettingsFileName, kDefaultFile);
    WriteBytes("otazky.l00", QuestionRecordBytes(kRecord));
    const std::set<std::string> stale = {".kvizomat.cfg.partial-Ab12Cd", ".kvizomat.pom.partial-Zz99Yy",
                                         ".otazky.b00.partial-Qq11Ww"};
    const std::set<std::string> kept = {
        ".kvizomat.cfg.partial-toolong1",  // not six characters
        ".kvizomat.cfg.backup",            // a player's own copy
        ".kvizomat.cfg.Ab12Cd",            // cannot be told from one
        ".kvizomat.lhm.partial-Ab12Cd",    // another file's
        ".otazky.b01.partial-Qq11Ww",      // another file's
    };
    for (const std::string& name : stale) {
        WriteBytes(name, kDefaultFile);
    }
    for (const std::string& name : kept) {
        WriteBytes(name, "keep");
    }
    fs::create_directory(".kvizomat.cfg.partial-dir123");  // only files are removed

    RewriteSetting(SettingsKey::Sound, "4");
    WritePlainCopy("otazky.l00");

    std::set<std::string> expected = kept;
    expected.insert({"kvizomat.cfg", "kvizomat.pom", "otazky.l00", "otazky.b00", ".kvizomat.cfg.partial-dir123"});
    EXPECT_EQ(FolderEntries(), expected);
}

// A save by root of a player's file leaves it the player's, with its mode.
TEST_F(FileSafetyTest, AReplacedFileKeepsItsOwnerGroupAndMode) {
    const bool root = ::geteuid() == 0;
    struct Case {
        const char* name;
        const char* file;
        std::function<void()> save;
    };
    const Case cases[] = {
        {"rewrite", "kvizomat.cfg", [] { RewriteSetting(SettingsKey::Sound, "4"); }},
        {"password", "kvizomat.cfg", [] { RewritePasswordSetting(EncodePassword("x")); }},
        {"reset", "kvizomat.cfg", [] { ReplaceSettingsFile(kDefaultFile); }},
        {"scratch", "kvizomat.pom", [] { RewriteSetting(SettingsKey::Sound, "3"); }},
        {"plain copy", "otazky.b00", [] { WritePlainCopy("otazky.l00"); }},
    };
    WriteBytes(kSettingsFileName, kDefaultFile);
    WriteBytes(kSettingsScratchFileName, kDefaultFile);
    WriteBytes("otazky.l00", QuestionRecordBytes(kRecord));
    WriteBytes("otazky.b00", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (root) {
            ASSERT_EQ(::chown(c.file, kOtherUser, kOtherGroup), 0);
        }
        ASSERT_EQ(::chmod(c.file, 0640), 0);
        c.save();
        struct stat after {};
        ASSERT_EQ(::stat(c.file, &after), 0);
        EXPECT_EQ(after.st_mode & 07777, 0640u);
        if (root) {
            EXPECT_EQ(after.st_uid, kOtherUser);
            EXPECT_EQ(after.st_gid, kOtherGroup);
        }
    }
    if (!root) {
        GTEST_SKIP() << "the modes were kept; only root can hand files to another user to check the owner";
    }
}

// Two setups saving different keys at the same moment, as separate
// processes: both changes survive, in every round.
TEST_F(FileSafetyTest, TwoSetupsSavingAtOnceBothKeepTheirChange) {
    WriteBytes(kSettingsFileName, kDefaultFile);
    struct Writer {
        SettingsKey key;
        bool password;
    };
    const Writer writers[] = {{SettingsKey::TopRowText, false},
                              {SettingsKey::TopRowBackground, false},
                              {SettingsKey::Sound, false},
                              {SettingsKey::Password, true}};
    constexpr int kRounds = 25;
    for (int round = 0; round < kRounds; ++round) {
        const std::string value = std::to_string(round % 7 + 1);
        int start[2];
        ASSERT_EQ(::pipe(start), 0);
        std::vector<pid_t> children;
        for (const Writer& writer : writers) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(start[1]);
                char ignored = 0;
                // All start when the parent closes its end.
                static_cast<void>(::read(start[0], &ignored, 1));
                const ProgramOutcome outcome = RunProgram([&] {
                    if (writer.password) {
                        RewritePasswordSetting(std::string(97, static_cast<char>('a' + round % 7)));
                    } else {
                        RewriteSetting(writer.key, value);
                    }
                });
                ::_exit(outcome.status);
            }
            children.push_back(child);
        }
        ::close(start[0]);
        ::close(start[1]);
        for (const pid_t child : children) {
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
        }
        SCOPED_TRACE("round " + std::to_string(round));
        EXPECT_EQ(ReadSettingText(SettingsKey::TopRowText), value);
        EXPECT_EQ(ReadSettingNumber(SettingsKey::TopRowBackground), round % 7 + 1);
        EXPECT_EQ(ReadSettingNumber(SettingsKey::Sound), round % 7 + 1);
        EXPECT_EQ(ReadSettings().password, std::string(97, static_cast<char>('a' + round % 7)));
    }
    EXPECT_EQ(FolderEntries(), (std::set<std::string>{"kvizomat.cfg", "kvizomat.pom"}));
}

// A writer waits while another process holds the lock: a save for the
// folder's lock, an append for the reader's lock on the hall of fame, a
// question file written whole for the lock of an editor's store.
TEST_F(FileSafetyTest, AWriterWaitsForTheLockHeldByAnotherProcess) {
    struct Case {
        const char* name;
        std::function<std::function<void()>()> hold;  // takes the lock, gives its release
        std::function<void()> write;
        std::function<bool()> written;
    };
    WriteBytes(kSettingsFileName, kDefaultFile);
    WriteBytes("kvizomat.lhm", "");
    WriteBytes("otazky.l00", "old");
    const Case cases[] = {
        {"settings save",
         [] {
             auto lock = std::make_shared<FolderLock>(".");
             return [lock]() mutable { lock.reset(); };
         },
         [] { RewriteSetting(SettingsKey::Sound, "4"); }, [] { return ReadSettingNumber(SettingsKey::Sound) == 4; }},
        {"hall of fame append",
         [] {
             auto file = std::make_shared<DataFile>(DataFile::Open("kvizomat.lhm", FileMode::Read));
             file->HoldSharedLock();
             return [file]() mutable { file.reset(); };
         },
         [] { AppendToExistingFile("kvizomat.lhm", "E#"); }, [] { return fs::file_size("kvizomat.lhm") == 2; }},
        {"question file written whole, behind an editor's store",
         [] {
             auto store = std::make_shared<LockedAppend>("otazky.l00");
             return [store]() mutable { store.reset(); };
         },
         [] { WriteQuestionFilePair("otazky.l00", "new", {}); }, [] { return ReadBytes("otazky.l00") == "new"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The child starts before the lock is taken, so that it does not
        // inherit the descriptor that holds it.
        int start[2];
        ASSERT_EQ(::pipe(start), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(start[1]);
            char ignored = 0;
            static_cast<void>(::read(start[0], &ignored, 1));
            ::_exit(RunProgram(c.write).status);
        }
        ::close(start[0]);
        std::function<void()> release = c.hold();
        ::close(start[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_FALSE(c.written()) << "written while the lock was held";
        release();
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_TRUE(c.written());
    }
}

}  // namespace
}  // namespace kvizomat
