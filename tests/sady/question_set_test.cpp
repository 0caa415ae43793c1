// CSV as spreadsheets save it, turned into question-file bytes, and the
// editor's rules on every row: all faults of a file at once, with their row
// and column, and no record from a file that has any.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/data/question_file.h"
#include "sady/csv_table.h"
#include "sady/question_set.h"

namespace kvizomat::sady {
namespace {

std::vector<std::string> Described(const ImportedSet& set) {
    std::vector<std::string> lines;
    for (const Fault& fault : set.faults) {
        lines.push_back(DescribeRowFault(fault));
    }
    return lines;
}

// Two records: semicolons and a comma inside texts, doubled quotes, Slovak
// letters, blanks kept at both ends, the letter in lower case.
constexpr std::string_view kTwoRecords =
    "\x04\r\n"
    "1.Ko\x96ko je 0,5 + 0,5?\r\n"  // ľ
    "Alfa:1\r\n"
    "Beta:0;5\r\n"
    "Gama: dva \r\n"
    "Delta:nula\r\n"
    "Good:A\r\n"
    "\x04\r\n"
    "12.Kto povedal \"Veni, vidi, vici\"?\r\n"
    "Alfa:Caesar\r\n"
    "Beta:Napoleon\r\n"
    "Gama:\xe6\x9c"
    "astn\xec\r\n"              // Š ť ý
    "Delta:\xa6lt\xec dub\r\n"  // Ž ý
    "Good:D\r\n";

TEST(QuestionSetRead, EachSpreadsheetsWayOfSavingGivesTheEditorsBytes) {
    struct Case {
        const char* what;
        std::string csv;
    };
    const Case cases[] = {
        {"byte-order mark, semicolons, CR LF, quotes only where needed",
         "\xEF\xBB\xBFlevel;question;A;B;C;D;correct\r\n"
         "1;Koľko je 0,5 + 0,5?;1;\"0;5\"; dva ;nula;a\r\n"
         "12;\"Kto povedal \"\"Veni, vidi, vici\"\"?\";Caesar;Napoleon;Šťastný;Žltý dub;D\r\n"},
        {"commas, LF, every field quoted, header in capitals",
         "\"LEVEL\",\"Question\",\"A\",\"B\",\"C\",\"D\",\"Correct\"\n"
         "\"1\",\"Koľko je 0,5 + 0,5?\",\"1\",\"0;5\",\" dva \",\"nula\",\"a\"\n"
         "\"12\",\"Kto povedal \"\"Veni, vidi, vici\"\"?\",\"Caesar\",\"Napoleon\",\"Šťastný\",\"Žltý dub\",\"D\"\n"},
        {"no line end after the last row, rows padded to a wider sheet, an empty row",
         "level,question,A,B,C,D,correct,,\r\n"
         "1,\"Koľko je 0,5 + 0,5?\",1,0;5, dva ,nula,a,,\r\n"
         ",,,,,,,,\r\n"
         "12,\"Kto povedal \"\"Veni, vidi, vici\"\"?\",Caesar,Napoleon,Šťastný,Žltý dub,D,,"},
        {"the Slovak header, with its note column",
         "\xEF\xBB\xBFúroveň;otázka;A;B;C;D;správna;poznámka\r\n"
         "1;Koľko je 0,5 + 0,5?;1;\"0;5\"; dva ;nula;a;\r\n"
         "12;\"Kto povedal \"\"Veni, vidi, vici\"\"?\";Caesar;Napoleon;Šťastný;Žltý dub;D;Suetonius\r\n"},
    };
    for (const Case& c : cases) {
        const ImportedSet set = ReadQuestionSet(c.csv);
        EXPECT_TRUE(set.faults.empty()) << c.what << ": " << ::testing::PrintToString(Described(set));
        EXPECT_EQ(QuestionFileBytes(set.records), kTwoRecords) << c.what;
    }
}

TEST(QuestionSetRead, AQuotedLineBreakStaysInItsFieldAndTheRowsAfterItKeepTheirNumbers) {
    const std::string csv =
        "\xEF\xBB\xBFlevel;question;A;B;C;D;correct\r\n"
        "1;Prvá;a;b;c;d;A\r\n"
        "2;\"Druhá\r\notázka\";a;b;c;d;B\r\n"
        "3;Tretia;a;;c;d;C\r\n";
    const ImportedSet set = ReadQuestionSet(csv);
    EXPECT_EQ(Described(set), (std::vector<std::string>{
                                  "row 3, column B (question): a line break; a text is one line",
                                  "row 4, column D (option B): empty",
                              }));
    EXPECT_TRUE(set.records.empty());
}

TEST(QuestionSetRead, EveryFaultOfEveryRowIsListedAndNoRecordIsKept) {
    struct Case {
        std::string row;                  // the CSV row, commas
        std::vector<std::string> faults;  // after "row N, "
    };
    // One past the editor's limits: 53 for the question, 17 for A and C,
    // 25 for B and D.
    const std::string longQuestion(54, 'q');
    const std::string longA(18, 'a');
    const std::string longB(26, 'b');
    const std::string longC(18, 'c');
    const std::string longD(26, 'd');
    const Case cases[] = {
        {"1,Q,a,b,c,d,A", {}},  // a good row among them is not kept either
        {"0,Q,a,b,c,d,A", {"column A (level): not a level from 1 to 15"}},
        {"16,Q,a,b,c,d,A", {"column A (level): not a level from 1 to 15"}},
        {"x,Q,a,b,c,d,A", {"column A (level): not a level from 1 to 15"}},
        {" 3,Q,a,b,c,d,A", {"column A (level): not a level from 1 to 15"}},
        {"1,,a,b,c,d,A", {"column B (question): empty"}},
        {"1," + longQuestion + ",a,b,c,d,A", {"column B (question): longer than 53 characters (54)"}},
        {"1,Q," + longA + "," + longB + "," + longC + "," + longD + ",A",
         {"column C (option A): longer than 17 characters (18)", "column D (option B): longer than 25 characters (26)",
          "column E (option C): longer than 17 characters (18)",
          "column F (option D): longer than 25 characters (26)"}},
        {"1,Q,a,b,c,d,E", {"column G (correct): not A, B, C or D"}},
        {"1,Q,a,b,c,d,AB", {"column G (correct): not A, B, C or D"}},
        {"1,Q,a,b,c,d,", {"column G (correct): not A, B, C or D"}},
        {"1,Cena 5 €,a,b,c,d,A", {"column B (question): \"€\" (U+20AC) is not in code page 852"}},
        {"1,Q,a\tb,b,c,d,A", {"column C (option A): the control character U+0009"}},
        {"1,Q,a,b,c,☺,A",
         {"column F (option D): \"☺\" (U+263A) stands for a control code, which the editor does not take"}},
        {"1,Caf\xe9,a,b,c,d,A", {"column B (question): not UTF-8 text (save the file as CSV in UTF-8)"}},
        {"0,,a,b,c,d,E",
         {"column A (level): not a level from 1 to 15", "column B (question): empty",
          "column G (correct): not A, B, C or D"}},
        {"1,Q,a,b,c,d", {"6 columns where 7 are needed"}},
        {"1,Q,a,b,c,d,A,poznámka", {"column H: a value beyond the seven columns"}},
        // Past Z as a spreadsheet names its columns: fields 26, 27, 28, 52 and 53.
        {"1,Q,a,b,c,d,A" + std::string(18, ',') + ",z,aa,ab" + std::string(23, ',') + ",az,ba",
         {"column Z: a value beyond the seven columns", "column AA: a value beyond the seven columns",
          "column AB: a value beyond the seven columns", "column AZ: a value beyond the seven columns",
          "column BA: a value beyond the seven columns"}},
    };
    std::string csv = "level,question,A,B,C,D,correct\r\n";
    std::vector<std::string> expected;
    int row = 1;
    for (const Case& c : cases) {
        csv += c.row + "\r\n";
        ++row;
        for (const std::string& fault : c.faults) {
            expected.push_back("row " + std::to_string(row) + (fault.starts_with("column") ? ", " : ": ") + fault);
        }
    }
    const ImportedSet set = ReadQuestionSet(csv);
    EXPECT_EQ(Described(set), expected);
    EXPECT_TRUE(set.records.empty());
}

TEST(QuestionSetRead, FilesThatAreNoQuestionSet) {
    struct Case {
        const char* what;
        std::string csv;
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {"empty", "", {"no header row (level, question, A, B, C, D, correct)"}},
        {"only a byte-order mark and a blank line",
         "\xEF\xBB\xBF\r\n",
         {"no header row (level, question, A, B, C, D, correct)"}},
        {"only the header", "level,question,A,B,C,D,correct\r\n", {"no questions: the file has only its header row"}},
        {"no header: the first question would be lost",
         "1,Q,a,b,c,d,A\r\n2,Q,a,b,c,d,B\r\n",
         {"row 1: the header row must be: level, question, A, B, C, D, correct (or in Slovak: "
          "úroveň, otázka, A, B, C, D, správna)"}},
        {"a quote inside an unquoted field",
         "level,question,A,B,C,D,correct\r\n1,Q,a,b,c,d,A\r\n2,Kto je \"on\"?,a,b,c,d,A\r\n",
         {"row 3: a quote inside a field that does not start with one, or text after a field's closing quote"}},
        {"a quote left open",
         "level,question,A,B,C,D,correct\r\n1,\"Q,a,b,c,d,A\r\n",
         {"row 2: a quoted field is not closed before the end of the file"}},
    };
    for (const Case& c : cases) {
        const ImportedSet set = ReadQuestionSet(c.csv);
        EXPECT_EQ(Described(set), c.faults) << c.what;
        EXPECT_TRUE(set.records.empty()) << c.what;
    }
}

TEST(CsvRead, TheFieldThatEndsTheHeadersFirstCellDecidesTheSeparator) {
    struct Case {
        const char* what;
        std::string csv;
        std::vector<std::string> header;
    };
    const Case cases[] = {
        {"semicolons, a quoted cell holding commas and a line break",
         "level;\"question, as asked,\r\nin full\";A\r\n1;Q;a\r\n",
         {"level", "question, as asked,\r\nin full", "A"}},
        {"as many commas as semicolons",
         "level;question, as asked;A, first\r\n1;Q;a\r\n",
         {"level", "question, as asked", "A, first"}},
        {"more semicolons than commas, all in quoted cells",
         "level,\"a;b\",\"c;d\"\r\n1,Q,a\r\n",
         {"level", "a;b", "c;d"}},
        {"a quoted first cell and a byte-order mark",
         "\xEF\xBB\xBF\"level\";\"a,b\";c\r\n1;Q;a\r\n",
         {"level", "a,b", "c"}},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<std::string>> rows;
        const CsvEnd end =
            ReadCsv(c.csv, [&](const CsvRow& row) { rows.emplace_back(row.fields.begin(), row.fields.end()); });
        EXPECT_FALSE(end.error) << c.what;
        ASSERT_EQ(rows.size(), 2u) << c.what;
        EXPECT_EQ(rows[0], c.header) << c.what;
        EXPECT_EQ(rows[1], (std::vector<std::string>{"1", "Q", "a"})) << c.what;
    }
}

TEST(QuestionSetWrite, FieldsAreQuotedSoThatBlanksSeparatorsAndQuotesSurvive) {
    const std::vector<QuestionRecord> records = {
        {12, "Kto povedal \"Veni, vidi, vici\"?", " 1 ", "0;5",
         "\xe6\x9c"
         "astn\xec",
         "\xa6lt\xec dub", 'D'},
    };
    EXPECT_EQ(WriteQuestionSet(records, CsvForm::Plain),
              "\"level\",\"question\",\"A\",\"B\",\"C\",\"D\",\"correct\"\r\n"
              "\"12\",\"Kto povedal \"\"Veni, vidi, vici\"\"?\",\" 1 \",\"0;5\",\"Šťastný\",\"Žltý dub\",\"D\"\r\n");
    // What a spreadsheet in a Slovak locale opens by a double click.
    EXPECT_EQ(WriteQuestionSet(records, CsvForm::Spreadsheet),
              "\xEF\xBB\xBF\"level\";\"question\";\"A\";\"B\";\"C\";\"D\";\"correct\"\r\n"
              "\"12\";\"Kto povedal \"\"Veni, vidi, vici\"\"?\";\" 1 \";\"0;5\";\"Šťastný\";\"Žltý dub\";\"D\"\r\n");
}

}  // namespace
}  // namespace kvizomat::sady
