// An import that is killed (SIGKILL, at instants spread over the time an
// import takes) or whose writes fail (a file-size limit, as a full disk
// does) leaves each question file whole: the old bytes or the new ones;
// and nothing else for good.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "common/console/text.h"
#include "common/data/question_file.h"
#include "sady/commands.h"
#include "sady/question_set.h"
#include "tests/sady/sady_fixture.h"

namespace kvizomat::sady {
namespace {

using namespace kvizomat::literals;

constexpr int kKills = 30;
constexpr int kRecords = 500;  // about 30 KB a file, so that a write takes its time

std::vector<QuestionRecord> Set(char letter) {
    std::vector<QuestionRecord> records;
    for (int i = 0; i < kRecords; ++i) {
        records.push_back({i % kLevelCount + 1,
                           std::string("Otázka č. "_cp) + std::to_string(i) + " " + std::string(20, letter),
                           std::string("ľavá"_cp), std::string("pravá"_cp), std::string("horná"_cp),
                           std::string("dolná"_cp), letter});
    }
    return records;
}

int Import(const std::string& csv) {
    std::istringstream in(csv);
    std::ostringstream out;
    std::ostringstream err;
    Request request;
    request.action = Action::Import;
    request.file = "-";
    request.number = 0;
    request.replace = true;
    return RunRequest(request, "", {in, out, err}, "test");
}

class InterruptedImport : public testing::SadyFolder {
protected:
    InterruptedImport()
        : oldCsv(WriteQuestionSet(Set('A'), CsvForm::Spreadsheet)),
          newCsv(WriteQuestionSet(Set('B'), CsvForm::Spreadsheet)),
          oldFull(QuestionFileBytes(Set('A'))),
          newFull(QuestionFileBytes(Set('B'))) {
        Put("otazky.l00", oldFull);
        Put("otazky.b00", ToPlainLetters(oldFull));
    }

    // Each file is the whole old or the whole new one.
    void ExpectWhole(const std::string& when) {
        const std::string full = Bytes("otazky.l00");
        const std::string plain = Bytes("otazky.b00");
        EXPECT_TRUE(full == oldFull || full == newFull) << when << ": " << full.size() << " bytes";
        EXPECT_TRUE(plain == ToPlainLetters(oldFull) || plain == ToPlainLetters(newFull))
            << when << ": " << plain.size() << " bytes";
    }

    const std::string oldCsv;
    const std::string newCsv;
    const std::string oldFull;
    const std::string newFull;
};

TEST_F(InterruptedImport, AKillAtAnyInstantLeavesEachFileWhole) {
    // How long one import takes here, so that the kills fall inside imports.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(Import(oldCsv), 0);
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    std::mt19937 random(12345);
    std::uniform_int_distribution<long> instant(0, std::max<long>(2000, 2 * span.count()));
    int changed = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const std::string before = Bytes("otazky.l00");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (bool second = before == oldFull;; second = !second) {
                Import(second ? newCsv : oldCsv);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(instant(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        ExpectWhole("kill " + std::to_string(kill));
        changed += Bytes("otazky.l00") != before ? 1 : 0;
    }
    RecordProperty("kills that found a new file", changed);
    // What the kills left beside the files goes with the next import.
    ASSERT_EQ(Import(newCsv), 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"otazky.b00", "otazky.l00"}));
}

TEST_F(InterruptedImport, AWriteThatFailsLeavesTheOldFilesAndNoTemporaryFile) {
    const std::vector<std::string> before = Names();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Writes past the limit fail with EFBIG, as they fail on a full disk.
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(Import(newCsv));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), EFBIG);
    EXPECT_EQ(Bytes("otazky.l00"), oldFull);
    EXPECT_EQ(Bytes("otazky.b00"), ToPlainLetters(oldFull));
    EXPECT_EQ(Names(), before);
}

}  // namespace
}  // namespace kvizomat::sady
