// Storing questions: the appended record and the plain copy beside it, and
// what a failing disk leaves behind.
#include <string>

#include <gtest/gtest.h>

#include "common/console/program_end.h"
#include "common/console/text.h"
#include "common/data/question_file_store.h"
#include "common/question_file_fixture.h"
#include "tests/support/file_size_limit.h"

namespace kvizomat {
namespace {

namespace fs = std::filesystem;
using namespace kvizomat::literals;

using QuestionFileStore = testing::QuestionFileFolder;

const QuestionRecord kLevel3{3, "Hlavne mesto?", "Praha", "Bratislava", "Viden", "Budapest", 'B'};
const QuestionRecord kLevel12{12, "Dalsia.", "a", "b", "c", "d", 'D'};

TEST(PlainCopyLocation, TheSameNumberInTheSameFolder) {
    struct Case {
        fs::path withDiacritics;
        fs::path plain;
    };
    const Case cases[] = {
        {"otazky.l05", "otazky.b05"},
        {"/srv/quiz/otazky.l42", "/srv/quiz/otazky.b42"},
        {"rel/otazky.l00", "rel/otazky.b00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlainCopyLocation(c.withDiacritics), c.plain) << c.withDiacritics;
    }
}

TEST_F(QuestionFileStore, RecordsAreAppendedInTheOrderStored) {
    Put("otazky.l00", "");
    AppendQuestionRecord("otazky.l00", kLevel3);
    EXPECT_EQ(Bytes("otazky.l00"), QuestionRecordBytes(kLevel3));
    AppendQuestionRecord("otazky.l00", kLevel12);
    AppendQuestionRecord("otazky.l00", kLevel3);
    EXPECT_EQ(Bytes("otazky.l00"),
              QuestionRecordBytes(kLevel3) + QuestionRecordBytes(kLevel12) + QuestionRecordBytes(kLevel3));
}

TEST_F(QuestionFileStore, AVanishedFileIsAnErrorAndIsNotCreated) {
    const ProgramOutcome outcome = RunProgram([] { AppendQuestionRecord("otazky.l00", kLevel3); });
    EXPECT_EQ(outcome.status, 2);
    EXPECT_FALSE(fs::exists("otazky.l00"));
}

TEST_F(QuestionFileStore, AWriteCutShortLeavesTheFileAsItWas) {
    const std::string before = QuestionRecordBytes(kLevel12);
    Put("otazky.l00", before);
    ProgramOutcome outcome;
    {
        // Room for only part of the next record.
        const testing::FileSizeLimit limit(before.size() + 10);
        outcome = RunProgram([] { AppendQuestionRecord("otazky.l00", kLevel3); });
    }
    EXPECT_NE(outcome.status, 0);
    EXPECT_FALSE(outcome.errorLine.empty());
    EXPECT_EQ(Bytes("otazky.l00"), before);
}

TEST_F(QuestionFileStore, ThePlainCopyHasTheSameBytesButTheElevenLetters) {
    Put("otazky.l00", "");
    // The record is built in the call, not in a variable: clang 14 crashes
    // on a variable initialised with a std::string made from a _cp literal.
    AppendQuestionRecord("otazky.l00", {7, std::string("Čo je ťava, žaba, ďateľ a šťuka?"_cp), std::string("áno"_cp),
                                        std::string("Ňufák"_cp), std::string("ÝŽŠ"_cp), std::string("éíóúäô"_cp), 'C'});
    WritePlainCopy("otazky.l00");
    const std::string withDiacritics = Bytes("otazky.l00");
    const std::string plain = Bytes("otazky.b00");
    ASSERT_EQ(plain.size(), withDiacritics.size());
    const std::string expected =
        "\x04\r\n"
        "7.Co je tava, zaba, datel a stuka?\r\n"
        "Alfa:\xa0no\r\n"       // á (160) stays
        "Beta:\xd5uf\xa0k\r\n"  // Ň (213) is not among the eleven, á stays
        "Gama:\xed"
        "ZS\r\n"                              // Ý (237) stays, Ž and Š become Z and S
        "Delta:\x82\xa1\xa2\xa3\x84\x93\r\n"  // é í ó ú ä ô stay
        "Good:C\r\n";
    EXPECT_EQ(plain, expected);
}

TEST_F(QuestionFileStore, ThePlainCopyLiesBesideItsFileAndReplacesAnEditedOne) {
    Put("shelf/otazky.l03", QuestionRecordBytes(kLevel3));
    Put("shelf/otazky.b03", "changed by hand, and longer than the copy will be ...........................");
    Put("otazky.b03", "a copy in the current folder is not the one beside the file");
    WritePlainCopy(fs::path("shelf") / "otazky.l03");
    EXPECT_EQ(Bytes("shelf/otazky.b03"), QuestionRecordBytes(kLevel3));
    EXPECT_EQ(Bytes("otazky.b03"), "a copy in the current folder is not the one beside the file");
    // Nothing but the two files is left in the folder.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("shelf")) {
        ++entries;
    }
    EXPECT_EQ(entries, 2);
}

TEST_F(QuestionFileStore, ACopyThatCannotBeWrittenLeavesTheOldCopyWhole) {
    Put("otazky.l00", QuestionRecordBytes(kLevel3) + QuestionRecordBytes(kLevel12));
    const std::string oldCopy = QuestionRecordBytes(kLevel3);
    Put("otazky.b00", oldCopy);
    ProgramOutcome outcome;
    {
        const testing::FileSizeLimit limit(oldCopy.size() + 10);
        outcome = RunProgram([] { WritePlainCopy("otazky.l00"); });
    }
    EXPECT_NE(outcome.status, 0);
    EXPECT_EQ(Bytes("otazky.b00"), oldCopy);
}

}  // namespace
}  // namespace kvizomat
