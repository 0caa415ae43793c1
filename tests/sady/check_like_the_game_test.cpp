// The check of kvizomat-sady is the game's own check, listing everything:
// on each file the game refuses at the first unplayable record it names,
// lists the levels it lacks, or plays, and the report says the same.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/console/console.h"
#include "common/console/program_end.h"
#include "common/data/question_file.h"
#include "tests/common/question_file_fixture.h"
#include "common/console/test_double/fake_platform.h"
#include "game/question_files.h"
#include "sady/question_file_report.h"

namespace kvizomat::sady {
namespace {

using kvizomat::testing::FakePlatform;
using kvizomat::testing::ScriptedRandom;

std::string Levels(int first, int last) {
    std::string bytes;
    for (int level = first; level <= last; ++level) {
        bytes += QuestionRecordBytes({level, "Q", "a", "b", "c", "d", 'A'});
    }
    return bytes;
}

class CheckLikeTheGameTest : public kvizomat::testing::QuestionFileFolder {};

TEST_F(CheckLikeTheGameTest, TheReportAgreesWithTheGameOnEveryFile) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"complete", Levels(1, 15)},
        {"empty", ""},
        {"without 3 and 15", Levels(1, 2) + Levels(4, 14)},
        {"levels 0, 16 and 05 count for none",
         Levels(2, 15) + "\x04\r\n0.Q\r\nAlfa:a\r\nBeta:b\r\nGama:c\r\nDelta:d\r\nGood:A\r\n" +
             "\x04\r\n16.Q\r\nAlfa:a\r\n" + "\x04\r\n01.Q\r\nAlfa:a\r\n"},
        {"answer E", Levels(1, 15) + "\x04\r\n5.Q\r\nAlfa:a\r\nBeta:b\r\nGama:c\r\nDelta:d\r\nGood:E\r\n"},
        {"cut short at the end", Levels(1, 15) + "\x04\r\n5.Q\r\nAlfa:a\r\n"},
        {"three digits picked for 12",
         Levels(1, 15) + "\x04\r\n123.Q\r\nAlfa:a\r\nBeta:b\r\nGama:c\r\nDelta:d\r\nGood:A\r\n"},
        {"doubled line end", Levels(1, 15) + "\x04\r\n5.Q\r\r\nAlfa:a\r\nBeta:b\r\nGama:c\r\nDelta:d\r\nGood:A\r\n"},
        {"a marker inside a record",
         Levels(1, 15) + "\x04\r\n3.Q\r\n\x04lfa:a\r\n5.ta:bb\r\nGama:c\r\nDelta:d\r\nGood:A\r\n"},
        {"two damaged records and a missing level",
         Levels(1, 14) + "\x04\r\n6.Q\r\nAlfa:a\r\nBeta:\r\nGama:c\r\nDelta:d\r\nGood:A\r\n" +
             "\x04\r\n9.\r\nAlfa:a\r\nBeta:b\r\nGama:c\r\nDelta:d\r\nGood:A\r\n"},
        {"a marker without a number line, lone CR and LF line ends",
         std::string("\x04\r\n\r\n") + "\x04\r1.Q\nAlfa:a\rBeta:b\nGama:c\r\nDelta:d\nGood:A\n" + Levels(2, 15)},
        {"labels spelled otherwise",
         Levels(2, 15) + "\x04\r\n1.Q\r\nalfa:a\r\nBETA b\r\nGama-c\r\nDelta d\r\ngood:C\r\n"},
    };
    for (const Case& c : cases) {
        Put("otazky.b00", c.bytes);
        FakePlatform platform;
        Console console(platform);
        ScriptedRandom random;
        game::GameContext context{console, random};
        const ProgramOutcome outcome = RunProgram([&] { game::CheckQuestionFile(context, "otazky.b00"); });
        const bool gamePlays = console.screen().Text().empty();
        const CompletenessReport report = CheckLikeTheGame(ReadQuestionFileBytes("otazky.b00").View());

        EXPECT_EQ(report.Playable(), gamePlays) << c.what;
        EXPECT_EQ(outcome.errorLine, "") << c.what;
        if (console.screen().RowText(5).starts_with("Poskodeny subor")) {
            ASSERT_FALSE(report.unplayable.empty()) << c.what;
            const std::string gameLine = console.screen().RowText(6);
            EXPECT_TRUE(gameLine.starts_with("Riadok " + std::to_string(report.unplayable.front().place) + ": "))
                << c.what << ": " << gameLine;
        } else {
            EXPECT_TRUE(report.unplayable.empty()) << c.what;
            std::vector<std::string> gameRows;
            for (int row = 5; !console.screen().RowText(row).empty(); ++row) {
                gameRows.push_back(console.screen().RowText(row));
            }
            std::vector<std::string> reportRows;
            for (const int level : report.missingLevels) {
                reportRows.push_back("Chyba ti " + std::to_string(level) + ". otazka.");
            }
            EXPECT_EQ(reportRows, gameRows) << c.what;
        }
    }
}

TEST_F(CheckLikeTheGameTest, EveryDamagedRecordIsNamedWhereTheGameNamesOnlyTheFirst) {
    const std::string bytes = Levels(1, 14) +                                                         // lines 1-98
                              "\x04\r\n6.Q\r\nAlfa:a\r\nBeta:\r\nGama:c\r\nDelta:d\r\nGood:A\r\n" +   // 99-105
                              "\x04\r\n9.\r\nAlfa:a\r\nBeta:b\r\nGama:c\r\nDelta:d\r\nGood:A\r\n" +   // 106-112
                              "\x04\r\n12 Q\r\nAlfa:a\r\nBeta:b\r\nGama:c\r\nDelta:d\r\nGood:A\r\n";  // 113-119
    Put("otazky.l00", bytes);
    const CompletenessReport report = CheckLikeTheGame(ReadQuestionFileBytes("otazky.l00").View());
    std::vector<std::string> named;
    for (const Fault& fault : report.unplayable) {
        named.push_back(DescribeLineFault(fault));
    }
    EXPECT_EQ(named, (std::vector<std::string>{
                         "line 102: no option text after the label",
                         "line 107: no question text after the level number",
                         "line 114: not a level number without leading zero and a full stop",
                     }));
    EXPECT_EQ(report.missingLevels, std::vector<int>{15});
    EXPECT_EQ(report.recordsPerLevel[5], 2);
    EXPECT_EQ(report.recordsPerLevel[11], 2);
}

}  // namespace
}  // namespace kvizomat::sady
