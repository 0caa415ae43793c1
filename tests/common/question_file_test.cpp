// The question-file format: names, the record bytes, the record parser, the
// level matching of the scan, number entries and the plain letters.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/console/text.h"
#include "common/data/question_file.h"

namespace kvizomat {
namespace {

using namespace kvizomat::literals;
using namespace std::string_literals;

TEST(QuestionFileName, TwoDigitsAfterTheKindLetter) {
    struct Case {
        QuestionFileKind kind;
        int number;
        std::string_view name;
    };
    const Case cases[] = {
        {QuestionFileKind::WithDiacritics, 0, "otazky.l00"},  {QuestionFileKind::WithDiacritics, 7, "otazky.l07"},
        {QuestionFileKind::Plain, 42, "otazky.b42"},          {QuestionFileKind::Plain, 10, "otazky.b10"},
        {QuestionFileKind::WithDiacritics, 98, "otazky.l98"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QuestionFileName(c.kind, c.number), c.name) << "number=" << c.number;
    }
}

TEST(QuestionRecordBytes, SevenLabelledLinesEachEndedByCrLf) {
    const QuestionRecord record{11, "Kolko mesiacov ma planeta Mars.", "2", "3", "5", "10", 'A'};
    const std::string expected =
        "\x04\r\n"                                // the marker, byte 4
        "11.Kolko mesiacov ma planeta Mars.\r\n"  // level, full stop, question
        "Alfa:2\r\n"                              // option A
        "Beta:3\r\n"                              // option B
        "Gama:5\r\n"                              // option C
        "Delta:10\r\n"                            // option D, the six-letter label
        "Good:A\r\n";                             // the correct letter
    EXPECT_EQ(QuestionRecordBytes(record), expected);
}

TEST(QuestionRecordBytes, KeepsSpacesAndCp852BytesAsGiven) {
    const std::string expected = "\x04\r\n"s +
                                 "1. Ko\x96ko? \r\n"  // ľ is byte 150, both spaces kept
                                 "Alfa: a\r\n"
                                 "Beta:b \r\n"
                                 "Gama: \r\n"
                                 "Delta:\xa7\r\n"  // ž is byte 167
                                 "Good:D\r\n";
    // The record is built in the call, not in a variable: clang 14 crashes
    // on a variable initialised with a std::string made from a _cp literal.
    EXPECT_EQ(QuestionRecordBytes({1, std::string(" Koľko? "_cp), " a", "b ", " ", std::string("ž"_cp), 'D'}),
              expected);
}

std::vector<std::string> LinesAfterMarker(const QuestionRecord& record) {
    std::vector<std::string> lines;
    const std::string bytes = QuestionRecordBytes(record);
    std::size_t start = bytes.find("\r\n") + 2;  // past the marker line
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

TEST(LevelPickedBy, IsTheLevelThatRecordMatchesLevelGivesForEveryTwoCharacters) {
    for (int first = 0; first < 256; ++first) {
        for (int second = 0; second < 256; ++second) {
            for (const std::string_view rest : {"", "Q", "."}) {
                std::string line{static_cast<char>(first), static_cast<char>(second)};
                line += rest;
                int matched = 0;
                for (int level = kLevelCount; level >= 1; --level) {
                    matched = RecordMatchesLevel(line, std::to_string(level)) ? level : matched;
                }
                ASSERT_EQ(LevelPickedBy(line), matched) << "first=" << first << " second=" << second;
            }
        }
    }
    for (const std::string_view shortLine : {"", "1", "\x04"}) {
        EXPECT_EQ(LevelPickedBy(shortLine), 0) << "line=" << shortLine;
    }
}

TEST(ParseQuestionRecord, ReadsBackWhatTheWriterWrote) {
    const QuestionRecord records[] = {
        {1, "Kolko je 2.5 + 0.5?", "3", "2.5", "  4", "5  ", 'A'},
        {10, "Ktory rok? (pribl.)", " x ", "y", "z", "w", 'B'},
        {15, "Posledna.", "a", "b", "c", "d", 'D'},
        {0, "Uroven nula", "a", "b", "c", "d", 'C'},
        {16, "Uroven sestnast", "a", "b", "c", "d", 'C'},
    };
    for (const QuestionRecord& written : records) {
        const auto lines = LinesAfterMarker(written);
        const auto parsed = ParseQuestionRecord(lines);
        ASSERT_TRUE(std::holds_alternative<QuestionRecord>(parsed)) << "level=" << written.level;
        const auto& record = std::get<QuestionRecord>(parsed);
        EXPECT_EQ(record.level, written.level);
        EXPECT_EQ(record.questionText, written.questionText) << "level=" << written.level;
        EXPECT_EQ(record.optionA, written.optionA) << "level=" << written.level;
        EXPECT_EQ(record.optionB, written.optionB) << "level=" << written.level;
        EXPECT_EQ(record.optionC, written.optionC) << "level=" << written.level;
        EXPECT_EQ(record.optionD, written.optionD) << "level=" << written.level;
        EXPECT_EQ(record.correctLetter, written.correctLetter) << "level=" << written.level;
    }
}

TEST(ParseQuestionRecord, NamesTheFaultAndItsLine) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;  // the lines after the marker
        RecordFault fault;
        int lineInRecord;
    };
    const Case cases[] = {
        {"cut after the question", {"3.Q"}, RecordFault::CutShort, 3},
        {"cut before the answer", {"3.Q", "Alfa:a", "Beta:b", "Gama:c", "Delta:d"}, RecordFault::CutShort, 7},
        {"nothing at all", {}, RecordFault::CutShort, 2},
        {"no full stop", {"3 Q", "Alfa:a", "Beta:b", "Gama:c", "Delta:d", "Good:A"}, RecordFault::NumberLine, 2},
        {"leading zero", {"05.Q", "Alfa:a", "Beta:b", "Gama:c", "Delta:d", "Good:A"}, RecordFault::NumberLine, 2},
        {"three digits", {"123.Q", "Alfa:a", "Beta:b", "Gama:c", "Delta:d", "Good:A"}, RecordFault::NumberLine, 2},
        {"a marker again", {"\x04", "Alfa:a", "Beta:b", "Gama:c", "Delta:d", "Good:A"}, RecordFault::NumberLine, 2},
        {"empty question", {"3.", "Alfa:a", "Beta:b", "Gama:c", "Delta:d", "Good:A"}, RecordFault::EmptyQuestion, 2},
        {"empty option B", {"3.Q", "Alfa:a", "Beta:", "Gama:c", "Delta:d", "Good:A"}, RecordFault::EmptyOption, 4},
        {"a shifted record", {"3.Q", "", "Alfa:a", "Beta:b", "Gama:c", "Delta:d"}, RecordFault::Label, 3},
        // Labels go by length: a label one short leaves the option empty,
        // one too long puts its last character before the letter.
        {"Delta as Delt", {"3.Q", "Alfa:a", "Beta:b", "Gama:c", "Delt:d", "Good:A"}, RecordFault::EmptyOption, 6},
        {"answer label", {"3.Q", "Alfa:a", "Beta:b", "Gama:c", "Delta:d", "Dobre:A"}, RecordFault::CorrectLetter, 7},
        {"option line short of its label",
         {"3.Q", "Alfa", "Beta:b", "Gama:c", "Delta:d", "Good:A"},
         RecordFault::Label,
         3},
        {"Delta line of five", {"3.Q", "Alfa:a", "Beta:b", "Gama:c", "Delta", "Good:A"}, RecordFault::Label, 6},
        {"answer line short of its label",
         {"3.Q", "Alfa:a", "Beta:b", "Gama:c", "Delta:d", "Good"},
         RecordFault::Label,
         7},
        {"a missing option line", {"3.Q", "Alfa:a", "Beta:b", "Gama:c", "Good:A", "\x04"}, RecordFault::EmptyOption, 6},
        {"the next record's marker as answer",
         {"3.Q", "Alfa:a", "Beta:b", "Gama:c", "Delta:d", "\x04"},
         RecordFault::Label,
         7},
        {"lower-case answer",
         {"3.Q", "Alfa:a", "Beta:b", "Gama:c", "Delta:d", "Good:a"},
         RecordFault::CorrectLetter,
         7},
        {"answer E", {"3.Q", "Alfa:a", "Beta:b", "Gama:c", "Delta:d", "Good:E"}, RecordFault::CorrectLetter, 7},
        {"answer with a blank",
         {"3.Q", "Alfa:a", "Beta:b", "Gama:c", "Delta:d", "Good:A "},
         RecordFault::CorrectLetter,
         7},
        {"no answer", {"3.Q", "Alfa:a", "Beta:b", "Gama:c", "Delta:d", "Good:"}, RecordFault::CorrectLetter, 7},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseQuestionRecord(c.lines);
        ASSERT_TRUE(std::holds_alternative<RecordProblem>(parsed)) << c.what;
        const auto& problem = std::get<RecordProblem>(parsed);
        EXPECT_EQ(problem.fault, c.fault) << c.what;
        EXPECT_EQ(problem.lineInRecord, c.lineInRecord) << c.what;
    }
}

TEST(ParseQuestionRecord, LabelsArePassedOverByTheirLengthWhateverTheySpell) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;  // the lines after the marker
        QuestionRecord expected;
    };
    const Case cases[] = {
        {"lower case", {"4.Q", "alfa:a", "beta:b", "gama:c", "delta:d", "good:B"}, {4, "Q", "a", "b", "c", "d", 'B'}},
        {"blanks for colons",
         {"4.Q", "Alfa a", "Beta b", "Gama c", "Delta d", "Good C"},
         {4, "Q", "a", "b", "c", "d", 'C'}},
        {"other words",
         {"12.Q", "Prva:a", "Druh:b", "Tret:c", "Stvrt:d", "Dobr:D"},
         {12, "Q", "a", "b", "c", "d", 'D'}},
        // Read as the game has always read it: six characters for option D.
        {"Delt with two letters",
         {"4.Q", "Alfa:a", "Beta:b", "Gama:c", "Delt:dd", "Good:D"},
         {4, "Q", "a", "b", "c", "d", 'D'}},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseQuestionRecord(c.lines);
        ASSERT_TRUE(std::holds_alternative<QuestionRecord>(parsed)) << c.what;
        const auto& record = std::get<QuestionRecord>(parsed);
        EXPECT_EQ(record.level, c.expected.level) << c.what;
        EXPECT_EQ(record.questionText, c.expected.questionText) << c.what;
        EXPECT_EQ(record.optionA, c.expected.optionA) << c.what;
        EXPECT_EQ(record.optionB, c.expected.optionB) << c.what;
        EXPECT_EQ(record.optionC, c.expected.optionC) << c.what;
        EXPECT_EQ(record.optionD, c.expected.optionD) << c.what;
        EXPECT_EQ(record.correctLetter, c.expected.correctLetter) << c.what;
    }
}

TEST(OptionText, TheLetterNamesItsOption) {
    const QuestionRecord record{4, "Q", "a", "b", "c", "d", 'C'};
    EXPECT_EQ(OptionText(record, 'A'), "a");
    EXPECT_EQ(OptionText(record, 'B'), "b");
    EXPECT_EQ(OptionText(record, 'C'), "c");
    EXPECT_EQ(OptionText(record, 'D'), "d");
}

TEST(RecordMatchesLevel, OneDigitWithItsFullStopTwoDigitsAsThey) {
    struct Case {
        std::string_view numberLine;
        std::string_view levelText;
        bool matches;
    };
    const Case cases[] = {
        {"1.Otazka", "1", true},   {"1.Otazka", "10", false},  // "1." is not the digits 10
        {"10.Otazka", "1", false},                             // "10" is not "1."
        {"12.Otazka", "12", true}, {"15.Otazka", "15", true},  {"15.Otazka", "5", false},
        {"5.Otazka", "5", true},   {"1.2 litra", "12", false},  // a full stop in place of the second digit
        {"1", "1", false},                                      // too short to hold two characters
        {"", "15", false},         {"16.Otazka", "1", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RecordMatchesLevel(c.numberLine, c.levelText), c.matches)
            << "line=" << c.numberLine << " level=" << c.levelText;
    }
}

TEST(ParseWholeNumber, DigitsWithAnOptionalSignAndNothingElse) {
    struct Case {
        std::string_view text;
        std::optional<long long> value;
    };
    const Case cases[] = {
        {"1", 1},  {"01", 1}, {"00", 0},  {"98", 98}, {"-1", -1}, {"+5", 5},   {"", {}},
        {"x", {}}, {"-", {}}, {" 1", {}}, {"1 ", {}}, {"1x", {}}, {"1.5", {}}, {"--1", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseWholeNumber(c.text), c.value) << "text='" << c.text << "'";
    }
}

TEST(ParseWholeNumber, AHugeNumberSaturatesInsteadOfWrapping) {
    const auto large = ParseWholeNumber("99999999999999999999999999");
    ASSERT_TRUE(large.has_value());
    EXPECT_GT(*large, 98);
    const auto negative = ParseWholeNumber("-99999999999999999999999999");
    ASSERT_TRUE(negative.has_value());
    EXPECT_LT(*negative, 0);
}

TEST(ToPlainLetters, ReplacesExactlyTheElevenLetters) {
    const std::string_view accented = "ľščďňýťžŽČŠ"_cp;
    EXPECT_EQ(ToPlainLetters(accented), "lscdnytzZCS");
    // The other accented letters of Slovak stay as they are.
    const std::string_view kept = "áéíóúäôÁÉÍÓÚĺŕ"_cp;
    EXPECT_EQ(ToPlainLetters(kept), kept);
}

TEST(ToPlainLetters, EveryOtherByteIsCopiedUnchanged) {
    const std::string_view accented = "ľščďňýťžŽČŠ"_cp;
    std::string all;
    for (int code = 0; code < 256; ++code) {
        all += static_cast<char>(code);
    }
    const std::string plain = ToPlainLetters(all);
    ASSERT_EQ(plain.size(), all.size());
    for (int code = 0; code < 256; ++code) {
        const bool replaced = accented.find(static_cast<char>(code)) != std::string_view::npos;
        EXPECT_EQ(plain[code] != all[code], replaced) << "code=" << code;
    }
}

}  // namespace
}  // namespace kvizomat
