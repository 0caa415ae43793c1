// kvizomat-sady's commands on a game folder: where an import may write and
// what it refuses, nothing written from a faulty CSV, the export of a file
// the game would refuse, the check and the list.
#include <unistd.h>

#include <cerrno>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/console/text.h"
#include "common/data/question_file.h"
#include "sady/commands.h"
#include "tests/sady/sady_fixture.h"

namespace kvizomat::sady {
namespace {

namespace fs = std::filesystem;
using namespace kvizomat::literals;

constexpr std::string_view kGoodCsv =
    "level,question,A,B,C,D,correct\r\n"
    "4,Štvrtá,a,b,c,d,B\r\n";
// What kGoodCsv stores, and its plain copy.
constexpr std::string_view kGoodFull = "\x04\r\n4.\xe6tvrt\xa0\r\nAlfa:a\r\nBeta:b\r\nGama:c\r\nDelta:d\r\nGood:B\r\n";
constexpr std::string_view kGoodPlain = "\x04\r\n4.Stvrt\xa0\r\nAlfa:a\r\nBeta:b\r\nGama:c\r\nDelta:d\r\nGood:B\r\n";

std::string AllLevels() {
    std::string bytes;
    for (int level = 1; level <= kLevelCount; ++level) {
        bytes += QuestionRecordBytes({level, "Q" + std::to_string(level), "a", "b", "c", "d", 'A'});
    }
    return bytes;
}

class SadyCommands : public testing::SadyFolder {};

TEST_F(SadyCommands, AFaultyCsvIsRefusedWholeWithEveryFaultAndNothingIsWritten) {
    Put("otazky.l00", "old");
    Put("otazky.b00", "old plain");
    Put("set.csv",
        "\xEF\xBB\xBFlevel;question;A;B;C;D;correct\r\n"
        "1;Prvá;a;b;c;d;A\r\n"
        "20;Druhá;a;b;c;d;B\r\n"
        "3;Tretia;a;\"dlhá, veľmi dlhá možnosť B nad limit\";c;d;X\r\n");
    const std::vector<std::string> before = Names();
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"import", "--replace", "set.csv", "00"}, {"import", "set.csv"}}) {
        const testing::CommandResult result = Sady(arguments);
        EXPECT_EQ(result.status, kStatusProblems);
        EXPECT_EQ(result.err,
                  "set.csv: row 3, column A (level): not a level from 1 to 15\n"
                  "set.csv: row 4, column D (option B): longer than 25 characters (36)\n"
                  "set.csv: row 4, column G (correct): not A, B, C or D\n"
                  "kvizomat-sady: nothing written\n");
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(Names(), before);
        EXPECT_EQ(Bytes("otazky.l00"), "old");
        EXPECT_EQ(Bytes("otazky.b00"), "old plain");
    }
}

// The spreadsheets that the browser page's tests upload (tests/sady/csv/),
// and what the command makes of them: the page runs this code, and its
// tests hold it to the same files.
TEST_F(SadyCommands, TheSpreadsheetsThePageIsTestedWithAreWhatTheCommandMakesOfThem) {
    const fs::path spreadsheets = KVIZOMAT_TEST_SPREADSHEETS;
    Put("faulty.csv", Bytes(spreadsheets / "faulty.csv"));
    const testing::CommandResult refused = Sady({"import", "faulty.csv"});
    EXPECT_EQ(refused.status, kStatusProblems);
    EXPECT_EQ(refused.err, Bytes(spreadsheets / "faulty.faults"));
    EXPECT_EQ(Names(), std::vector<std::string>{"faulty.csv"});

    // Exported, the set is the spreadsheet it was imported from, byte for byte.
    Put("set.csv", Bytes(spreadsheets / "set.csv"));
    EXPECT_EQ(Sady({"import", "set.csv"}).out, "otazky.l00 and otazky.b00: 15 questions\n");
    EXPECT_EQ(Sady({"export", "00", "exported.csv"}).status, 0);
    EXPECT_EQ(Bytes("exported.csv"), Bytes(spreadsheets / "set.csv"));
}

TEST_F(SadyCommands, WhereAnImportWritesAndWhatItRefuses) {
    struct Case {
        const char* what;
        int present;  // files 00 to present - 1 hold "old"
        std::vector<std::string> arguments;
        int status;
        std::string written;  // the "l" file that now holds the set, or none
    };
    const Case cases[] = {
        {"the next free number", 2, {"import", "set.csv"}, 0, "otazky.l02"},
        {"the first file", 0, {"import", "set.csv"}, 0, "otazky.l00"},
        {"the next free number named", 2, {"import", "set.csv", "2"}, 0, "otazky.l02"},
        {"an existing file replaced", 2, {"import", "--replace", "set.csv", "01"}, 0, "otazky.l01"},
        {"an existing file kept without --replace", 2, {"import", "set.csv", "01"}, EEXIST, ""},
        {"a number behind a gap", 2, {"import", "--replace", "set.csv", "05"}, kStatusUsage, ""},
        {"no free number", kMaxQuestionFiles, {"import", "set.csv"}, kStatusNoFreeNumber, ""},
    };
    for (const Case& c : cases) {
        for (const auto& entry : fs::directory_iterator(".")) {
            fs::remove(entry.path());
        }
        PutNumbered("otazky.l", 0, c.present, "old");
        PutNumbered("otazky.b", 0, c.present, "old");
        Put("set.csv", kGoodCsv);
        const testing::CommandResult result = Sady(c.arguments);
        EXPECT_EQ(result.status, c.status) << c.what << ": " << result.err;
        for (int number = 0; number < c.present; ++number) {
            const std::string full = QuestionFileName(QuestionFileKind::WithDiacritics, number);
            if (full != c.written) {
                EXPECT_EQ(Bytes(full), "old") << c.what << " " << full;
                EXPECT_EQ(Bytes(QuestionFileName(QuestionFileKind::Plain, number)), "old") << c.what;
            }
        }
        if (c.written.empty()) {
            EXPECT_EQ(Names().size(), static_cast<std::size_t>(2 * c.present + 1)) << c.what << ": nothing new";
            EXPECT_EQ(result.out, "") << c.what;
        } else {
            std::string plain = c.written;
            plain[7] = 'b';
            EXPECT_EQ(Bytes(c.written), kGoodFull) << c.what;
            EXPECT_EQ(Bytes(plain), kGoodPlain) << c.what;
            EXPECT_EQ(result.out, c.written + " and " + plain + ": 1 question\n") << c.what;
        }
    }
}

TEST_F(SadyCommands, AFileFoundAlongTheSearchPathIsReplacedWhereItLies) {
    Put("shelf/otazky.l00", "old");
    Put("set.csv", kGoodCsv);
    const std::string searchPath = (Folder() / "empty").string() + ":" + (Folder() / "shelf").string();
    EXPECT_EQ(Sady({"import", "set.csv", "00"}, "", searchPath).status, EEXIST);
    const testing::CommandResult result = Sady({"import", "--replace", "set.csv", "00"}, "", searchPath);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Bytes("shelf/otazky.l00"), kGoodFull);
    EXPECT_EQ(Bytes("shelf/otazky.b00"), kGoodPlain);
    EXPECT_FALSE(fs::exists("otazky.l00"));
    EXPECT_FALSE(fs::exists("otazky.b00"));
}

TEST_F(SadyCommands, ASymbolicLinkInPlaceOfAFileIsNeitherFollowedNorReplaced) {
    Put("elsewhere/target", "someone else's file");
    Put("set.csv", kGoodCsv);
    for (const char* linked : {"otazky.l00", "otazky.b00"}) {
        for (const auto& name : {"otazky.l00", "otazky.b00"}) {
            fs::remove(name);
        }
        Put("otazky.l00", "old");
        Put("otazky.b00", "old");
        fs::remove(linked);
        fs::create_symlink(Folder() / "elsewhere/target", linked);
        const testing::CommandResult result = Sady({"import", "--replace", "set.csv", "00"});
        EXPECT_EQ(result.status, ELOOP) << linked << ": " << result.err;
        EXPECT_TRUE(fs::is_symlink(linked)) << linked;
        EXPECT_EQ(Bytes("elsewhere/target"), "someone else's file") << linked;
        EXPECT_EQ(Names(), (std::vector<std::string>{"elsewhere", "otazky.b00", "otazky.l00", "set.csv"})) << linked;
    }
}

TEST_F(SadyCommands, TheExportOfAFileTheGameRefusesSaysWhatItSkippedAndKeepsTheRest) {
    const std::string longOption(28, 'b');  // 3 past the editor's 25
    Put("otazky.l00", "poznamka\r\n\r\n" +  // lines 1-2
                          QuestionRecordBytes({2, std::string("Dobrá"_cp), "a", "b", "c", "d", 'A'}) +        // 3-9
                          "\x04\r\n5.Q\r\nAlfa:a\r\nBeta:b\r\nGama:c\r\nDelta:d\r\nGood:E\r\n" +              // 10-16
                          "zabudnuty riadok\r\n" +                                                            // 17
                          QuestionRecordBytes({16, "Q", "a", "b", "c", "d", 'A'}) +                           // 18-24
                          "dalsi\r\n" +                                                                       // 25
                          QuestionRecordBytes({9, std::string("Dlhá"_cp), "a", longOption, "c", "d", 'B'}) +  // 26-32
                          "\x04\r\n7.Q\r\nAlfa:a\r\n");                                                       // 33-35
    const std::string skipped =
        "otazky.l00: line 1: lines 1 to 2 not part of a record, skipped\n"
        "otazky.l00: line 16: record skipped: the answer line is not A, B, C or D\n"
        "otazky.l00: line 17: this line not part of a record, skipped\n"
        "otazky.l00: line 19: record skipped: level 16, which the game never draws\n"
        "otazky.l00: line 25: this line not part of a record, skipped\n"
        "otazky.l00: line 36: record skipped: the file ends inside the record\n"
        "otazky.l00: line 29: option B longer than 25 characters (28), which the editor does not store; an import "
        "refuses it\n";
    const testing::CommandResult plain = Sady({"export", "--comma", "00"});
    EXPECT_EQ(plain.status, kStatusProblems);
    EXPECT_EQ(plain.err, skipped);
    EXPECT_EQ(plain.out,
              "\"level\",\"question\",\"A\",\"B\",\"C\",\"D\",\"correct\"\r\n"
              "\"2\",\"Dobrá\",\"a\",\"b\",\"c\",\"d\",\"A\"\r\n"
              "\"9\",\"Dlhá\",\"a\",\"" +
                  longOption + "\",\"c\",\"d\",\"B\"\r\n");
    // The default form: the same rows for a spreadsheet's double click.
    const testing::CommandResult spreadsheet = Sady({"export", "00"});
    EXPECT_EQ(spreadsheet.status, kStatusProblems);
    EXPECT_EQ(spreadsheet.err, skipped);
    EXPECT_EQ(spreadsheet.out,
              "\xEF\xBB\xBF\"level\";\"question\";\"A\";\"B\";\"C\";\"D\";\"correct\"\r\n"
              "\"2\";\"Dobrá\";\"a\";\"b\";\"c\";\"d\";\"A\"\r\n"
              "\"9\";\"Dlhá\";\"a\";\"" +
                  longOption + "\";\"c\";\"d\";\"B\"\r\n");
}

// Standard output is no file of the current folder: its failure is named
// as what it is.
TEST_F(SadyCommands, AnExportThatStandardOutputCannotTakeEndsWithItsError) {
    Put("otazky.l00", AllLevels());
    const ParsedArguments parsed = ParseArguments(std::vector<std::string>{"export", "00"});
    ASSERT_TRUE(parsed.request);
    std::istringstream in;
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    std::ostringstream err;
    EXPECT_EQ(RunRequest(*parsed.request, "", {in, out, err}, "test"), EIO);
    EXPECT_EQ(err.str(), "kvizomat-sady: standard output: Input/output error (error 5)\n");
}

TEST_F(SadyCommands, TheCheckListsEveryProblemAndPassesACompleteFile) {
    std::string damaged;
    for (int level = 1; level <= kLevelCount; ++level) {
        if (level != 3 && level != 11) {
            damaged += QuestionRecordBytes({level, "Q", "a", "b", "c", "d", 'A'});
        }
    }
    // Lines 92 to 105: an empty option, then an answer E.
    damaged += "\x04\r\n6.Q\r\nAlfa:a\r\nBeta:\r\nGama:c\r\nDelta:d\r\nGood:A\r\n";
    damaged += "\x04\r\n12.Q\r\nAlfa:a\r\nBeta:b\r\nGama:c\r\nDelta:d\r\nGood:E\r\n";
    Put("otazky.l00", AllLevels());
    Put("otazky.b00", ToPlainLetters(AllLevels()));
    Put("otazky.l01", damaged);
    Put("otazky.b01", "stale");

    const testing::CommandResult bad = Sady({"check", "01"});
    EXPECT_EQ(bad.status, kStatusProblems);
    EXPECT_EQ(bad.out,
              "otazky.l01: line 95: no option text after the label\n"
              "otazky.l01: line 105: the answer line is not A, B, C or D\n"
              "otazky.l01: no question of levels 3, 11\n"
              "otazky.b01: not the plain copy of otazky.l01\n");

    const testing::CommandResult good = Sady({"check", "0"});
    EXPECT_EQ(good.status, 0) << good.out;
    EXPECT_EQ(good.out, "otazky.l00: all 15 levels, 15 questions; the game plays it\n");

    fs::remove("otazky.b00");
    EXPECT_EQ(Sady({"check", "00"}).out, "otazky.b00: missing; the game reads it when diacritics are off\n");
    EXPECT_EQ(Sady({"check", "02"}).status, ENOENT);
}

TEST_F(SadyCommands, TheListCountsTheQuestionsOfEachLevelAsTheGameFindsThem) {
    Put("otazky.l00", AllLevels() + QuestionRecordBytes({15, "Q", "a", "b", "c", "d", 'A'}) +
                          QuestionRecordBytes({16, "Q", "a", "b", "c", "d", 'A'}));
    Put("otazky.b00", ToPlainLetters(Bytes("otazky.l00")));
    Put("otazky.l01", QuestionRecordBytes({10, "Q", "a", "b", "c", "d", 'A'}));
    Put("otazky.l03", AllLevels());  // behind the gap: neither the game nor the list sees it
    const std::string header =
        "NN   1   2   3   4   5   6   7   8   9  10  11  12  13  14  15   all  state       file\n";
    const testing::CommandResult all = Sady({"list"});
    EXPECT_EQ(all.status, 0);
    EXPECT_EQ(all.out,
              header +
                  "00   1   1   1   1   1   1   1   1   1   1   1   1   1   1   2    16  ok          otazky.l00\n"
                  "01   0   0   0   0   0   0   0   0   0   1   0   0   0   0   0     1  incomplete  otazky.l01\n");
    EXPECT_EQ(
        Sady({"list", "01"}).out,
        header + "01   0   0   0   0   0   0   0   0   0   1   0   0   0   0   0     1  incomplete  otazky.l01\n");
    // File 03 lies behind the gap; without its plain copy, too.
    EXPECT_EQ(
        Sady({"list", "03"}).out,
        header + "03   1   1   1   1   1   1   1   1   1   1   1   1   1   1   1    15  see check   otazky.l03\n");
}

TEST_F(SadyCommands, TheListWidensAColumnToItsLongestCount) {
    std::string bytes = AllLevels();
    for (int i = 1; i < 1000; ++i) {
        bytes += QuestionRecordBytes({1, "Q", "a", "b", "c", "d", 'A'});
    }
    for (int i = 1; i < 10000; ++i) {
        bytes += QuestionRecordBytes({15, "Q", "a", "b", "c", "d", 'A'});
    }
    Put("otazky.l00", bytes);
    Put("otazky.b00", ToPlainLetters(bytes));
    Put("otazky.l01", AllLevels());
    Put("otazky.b01", ToPlainLetters(AllLevels()));
    EXPECT_EQ(Sady({"list"}).out,
              "NN    1   2   3   4   5   6   7   8   9  10  11  12  13  14    15   all  state       file\n"
              "00 1000   1   1   1   1   1   1   1   1   1   1   1   1   1 10000 11013  ok          otazky.l00\n"
              "01    1   1   1   1   1   1   1   1   1   1   1   1   1   1     1    15  ok          otazky.l01\n");
}

TEST(SadyArguments, WhatMakesNoCommand) {
    struct Case {
        std::vector<std::string> arguments;
        std::string problem;
    };
    const Case cases[] = {
        {{}, "a command is needed: export, import, check, list, sets or add"},
        {{"export"}, "export needs a file number from 00 to 98: kvizomat-sady export NN"},
        {{"export", "99"}, "not a file number from 00 to 98: 99"},
        {{"check", "-1"}, "not a file number from 00 to 98: -1"},
        {{"check", "1x"}, "not a file number from 00 to 98: 1x"},
        {{"list", "100"}, "not a file number from 00 to 98: 100"},
        {{"import", "a.csv", "b"}, "not a file number from 00 to 98: b"},
        {{"import", "a.csv", "1", "2"}, "too many arguments for import"},
        {{"check", "01", "--replace"}, "--replace belongs to import"},
        {{"import", "--comma", "a.csv"}, "--comma belongs to export"},
        {{"list", "--force"}, "unknown option --force"},
        {{"play"}, "no such command: play"},
        {{"add"}, "add needs the name of a set: kvizomat-sady sets lists them"},
        {{"check"}, "check needs a file number from 00 to 98: kvizomat-sady check NN"},
        {{"sets", "slovensko"}, "too many arguments for sets"},
        {{"add", "slovensko", "--replace"}, "--replace belongs to import"},
    };
    for (const Case& c : cases) {
        const ParsedArguments parsed = ParseArguments(c.arguments);
        EXPECT_FALSE(parsed.request) << ::testing::PrintToString(c.arguments);
        EXPECT_EQ(parsed.problem, c.problem);
    }
    // --help and --version win wherever they stand.
    EXPECT_EQ(ParseArguments(std::vector<std::string>{"import", "--version"}).request->action, Action::Version);
    EXPECT_EQ(ParseArguments(std::vector<std::string>{"--help", "nonsense"}).request->action, Action::Help);
}

}  // namespace
}  // namespace kvizomat::sady
