// The game's reader of question files: the scan for a level's records, the
// draw among them and the record read into the question.
#include <cerrno>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/console/console.h"
#include "common/console/program_end.h"
#include "common/console/test_double/fake_platform.h"
#include "common/data/question_file.h"
#include "common/question_file_fixture.h"
#include "game/question_files_reader.h"

namespace kvizomat::game {
namespace {

namespace fs = std::filesystem;
using kvizomat::testing::FakePlatform;
using kvizomat::testing::ScriptedRandom;

// Records of levels 1, 10 to 15, 0 and 16, the first marker on line 1.
constexpr std::string_view kMixedLevels =
    "\x04\r\n"                   // line 1: marker
    "1.Kolko je 2.5 + 0.5?\r\n"  // line 2: level 1; only the first full stop ends the number
    "Alfa: 3 \r\n"               // line 3: blanks before and after are part of the text
    "Beta:2.5\r\n"
    "Gama:  4\r\n"
    "Delta:5  \r\n"
    "Good:A\r\n"  // line 7
    "\x04\r\n"    // line 8: level 10
    "10.Desiata.\r\n"
    "Alfa:a10\r\nBeta:b10\r\nGama:c10\r\nDelta:d10\r\nGood:D\r\n"
    "\x04\r\n"  // line 15: level 11
    "11.Jedenasta\r\n"
    "Alfa:a11\r\nBeta:b11\r\nGama:c11\r\nDelta:d11\r\nGood:B\r\n"
    "\x04\r\n"  // line 22: level 12
    "12.Dvanasta\r\n"
    "Alfa:a12\r\nBeta:b12\r\nGama:c12\r\nDelta:d12\r\nGood:C\r\n"
    "\x04\r\n"  // line 29: level 13
    "13.Trinasta\r\n"
    "Alfa:a13\r\nBeta:b13\r\nGama:c13\r\nDelta:d13\r\nGood:A\r\n"
    "\x04\r\n"  // line 36: level 14
    "14.Strnasta\r\n"
    "Alfa:a14\r\nBeta:b14\r\nGama:c14\r\nDelta:d14\r\nGood:B\r\n"
    "\x04\r\n"  // line 43: level 15
    "15.Patnasta\r\n"
    "Alfa:a15\r\nBeta:b15\r\nGama:c15\r\nDelta:d15\r\nGood:C\r\n"
    "\x04\r\n"  // line 50: level 0, no level's record
    "0.Nulta\r\n"
    "Alfa:a0\r\nBeta:b0\r\nGama:c0\r\nDelta:d0\r\nGood:A\r\n"
    "\x04\r\n"  // line 57: level 16, no level's record
    "16.Sestnasta\r\n"
    "Alfa:a16\r\nBeta:b16\r\nGama:c16\r\nDelta:d16\r\nGood:A\r\n"
    "\x04\r\n"  // line 64: a second record of level 1
    "1.Druha prva\r\n"
    "Alfa:x\r\nBeta:y\r\nGama:z\r\nDelta:w\r\nGood:D\r\n";

using QuestionFileReader = testing::QuestionFileFolder;

TEST_F(QuestionFileReader, TheScanFindsEachLevelsMarkerLinesOnly) {
    Put("otazky.l00", kMixedLevels);
    struct Case {
        std::string_view levelText;
        LineTable lines;
    };
    const Case cases[] = {
        {"1", {1, 64}}, {"10", {8}},  {"11", {15}}, {"12", {22}}, {"13", {29}},
        {"14", {36}},   {"15", {43}}, {"6", {}},    {"5", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScanQuestionFile("otazky.l00", c.levelText), c.lines) << "level=" << c.levelText;
    }
}

TEST_F(QuestionFileReader, RecordsAreReadBackWholeWithTheirCorrectText) {
    Put("otazky.l00", kMixedLevels);
    struct Case {
        std::int64_t markerLine;
        Question expected;
    };
    const Case cases[] = {
        {1, {"Kolko je 2.5 + 0.5?", " 3 ", "2.5", "  4", "5  ", " 3 ", " 3 "}},
        {8, {"Desiata.", "a10", "b10", "c10", "d10", "d10", "d10"}},
        {15, {"Jedenasta", "a11", "b11", "c11", "d11", "b11", "b11"}},
        {22, {"Dvanasta", "a12", "b12", "c12", "d12", "c12", "c12"}},
        {64, {"Druha prva", "x", "y", "z", "w", "w", "w"}},
    };
    for (const Case& c : cases) {
        const Question read = ReadQuestionRecord("otazky.l00", c.markerLine);
        EXPECT_EQ(read.questionText, c.expected.questionText) << "line=" << c.markerLine;
        EXPECT_EQ(read.optionA, c.expected.optionA) << "line=" << c.markerLine;
        EXPECT_EQ(read.optionB, c.expected.optionB) << "line=" << c.markerLine;
        EXPECT_EQ(read.optionC, c.expected.optionC) << "line=" << c.markerLine;
        EXPECT_EQ(read.optionD, c.expected.optionD) << "line=" << c.markerLine;
        EXPECT_EQ(read.correctText, c.expected.correctText) << "line=" << c.markerLine;
        EXPECT_EQ(read.revealText, c.expected.revealText) << "line=" << c.markerLine;
    }
}

TEST_F(QuestionFileReader, OtherLineEndsAreSplitAlikeByTheScanAndTheRead) {
    struct Case {
        const char* what;
        std::string_view lineEnd;
    };
    const Case cases[] = {{"LF", "\n"}, {"CR", "\r"}, {"CR LF", "\r\n"}};
    for (const Case& c : cases) {
        std::string bytes;
        for (const std::string_view line : {"\x04", "2.Druha?", "Alfa:a", "Beta:b", "Gama:c", "Delta:d", "Good:C"}) {
            bytes += std::string(line) + std::string(c.lineEnd);
        }
        Put("otazky.l00", bytes);
        const LineTable table = ScanQuestionFile("otazky.l00", "2");
        ASSERT_EQ(table, LineTable{1}) << c.what;
        const Question read = ReadQuestionRecord("otazky.l00", table[0]);
        EXPECT_EQ(read.questionText, "Druha?") << c.what;
        EXPECT_EQ(read.correctText, "c") << c.what;
    }
}

TEST_F(QuestionFileReader, LinesBeyondSixteenBitsAreCountedExactly) {
    std::string bytes;
    const std::string filler = QuestionRecordBytes({2, "Druha", "a", "b", "c", "d", 'A'});
    for (int i = 0; i < 5000; ++i) {  // 35 000 lines
        bytes += filler;
    }
    bytes += QuestionRecordBytes({3, "Za hranicou", "a", "b", "c", "d", 'B'});
    Put("otazky.l00", bytes);
    EXPECT_EQ(ScanQuestionFile("otazky.l00", "3"), LineTable{35001});
    EXPECT_EQ(ScanQuestionFile("otazky.l00", "2").size(), 5000u);
    EXPECT_EQ(ReadQuestionRecord("otazky.l00", 35001).questionText, "Za hranicou");
}

TEST_F(QuestionFileReader, OfALongLineOnly255CharactersAreKeptAndTheRecordStaysWhole) {
    const std::string megabyte(1 << 20, 'x');
    auto xs = [](std::size_t count) { return std::string(count, 'x'); };
    struct Case {
        const char* what;
        QuestionRecord written;
        Question expected;  // each text what is left of its line's 255 characters
    };
    const Case cases[] = {
        {"question", {7, megabyte, "a", "b", "c", "d", 'B'}, {xs(253), "a", "b", "c", "d", "b", "b"}},
        {"option A", {7, "Q", megabyte, "b", "c", "d", 'A'}, {"Q", xs(250), "b", "c", "d", xs(250), xs(250)}},
        {"option D", {7, "Q", "a", "b", "c", megabyte, 'D'}, {"Q", "a", "b", "c", xs(249), xs(249), xs(249)}},
        {"a line of 255", {7, "Q", "a", "b", xs(250), "d", 'C'}, {"Q", "a", "b", xs(250), "d", xs(250), xs(250)}},
        {"a line of 256", {7, "Q", "a", "b", xs(251), "d", 'C'}, {"Q", "a", "b", xs(250), "d", xs(250), xs(250)}},
    };
    for (const Case& c : cases) {
        // The record after the long one must still be found where it is.
        Put("otazky.l00", QuestionRecordBytes(c.written) + QuestionRecordBytes({7, "Dalsia", "e", "f", "g", "h", 'A'}));
        ASSERT_EQ(ScanQuestionFile("otazky.l00", "7"), (LineTable{1, 8})) << c.what;
        const Question read = ReadQuestionRecord("otazky.l00", 1);
        EXPECT_EQ(read.questionText, c.expected.questionText) << c.what;
        EXPECT_EQ(read.optionA, c.expected.optionA) << c.what;
        EXPECT_EQ(read.optionB, c.expected.optionB) << c.what;
        EXPECT_EQ(read.optionC, c.expected.optionC) << c.what;
        EXPECT_EQ(read.optionD, c.expected.optionD) << c.what;
        EXPECT_EQ(read.correctText, c.expected.correctText) << c.what;
        EXPECT_EQ(read.revealText, c.expected.revealText) << c.what;
        EXPECT_EQ(ReadQuestionRecord("otazky.l00", 8).questionText, "Dalsia") << c.what;
    }
}

TEST_F(QuestionFileReader, AnAnswerLetterPastTheKeptCharactersIsNotRead) {
    // "Good:" and 250 blanks before the letter: the kept line ends before it.
    Put("otazky.l00",
        "\x04\r\n7.Q\r\nAlfa:a\r\nBeta:b\r\nGama:c\r\nDelta:d\r\nGood:" + std::string(250, ' ') + "A\r\n");
    ASSERT_EQ(ScanQuestionFile("otazky.l00", "7"), LineTable{1});
    EXPECT_EQ(RunProgram([] { ReadQuestionRecord("otazky.l00", 1); }).status, EIO);
}

class LoadFileQuestionTest : public testing::QuestionFileFolder {
protected:
    void SetUp() override {
        QuestionFileFolder::SetUp();
        context.state.questionFileName = "otazky.l00";
        console.MoveCursor(1, 8);
    }
    FakePlatform platform;
    Console console{platform};
    ScriptedRandom random;
    GameContext context{console, random};
};

TEST_F(LoadFileQuestionTest, EachRecordOfTheLevelCanBeDrawnHoweverMany) {
    std::string bytes = QuestionRecordBytes({1, "Ina", "a", "b", "c", "d", 'A'});
    for (int i = 0; i < 150; ++i) {  // more than a hundred records of level 7
        bytes += QuestionRecordBytes({7, "Otazka " + std::to_string(i), "a", "b", "c", "d", 'B'});
    }
    Put("otazky.l00", bytes);
    for (const int drawn : {0, 1, 99, 100, 149}) {
        random.Add(drawn);
        LoadFileQuestion(context, "7");
        EXPECT_EQ(context.question.questionText, "Otazka " + std::to_string(drawn)) << "drawn=" << drawn;
        EXPECT_EQ(context.question.correctText, "b") << "drawn=" << drawn;
    }
    EXPECT_TRUE(random.Done());
    EXPECT_TRUE(random.Seeds().empty());  // the level reseeds; the reader does not
}

TEST_F(LoadFileQuestionTest, AQuestionOfAMegabyteSlidesInNoLongerThanTheLongestText) {
    Put("otazky.l00", QuestionRecordBytes({3, "Z" + std::string(1 << 20, 'y'), "a", "b", "c", "d", 'A'}));
    random.Add(0);
    const std::int64_t before = platform.NowMs();
    LoadFileQuestion(context, "3");
    EXPECT_EQ(context.question.questionText, "Z" + std::string(252, 'y'));
    // One slide-in step of 15 ms for each of the 253 characters shown.
    EXPECT_EQ(platform.NowMs() - before, 253 * 15);
    EXPECT_EQ(console.screen().RowText(8).substr(0, 80), "Z" + std::string(79, 'y'));
}

TEST_F(LoadFileQuestionTest, TheQuestionTextIsShownOnTheCursorsRow) {
    Put("otazky.l00", kMixedLevels);
    random.Add(0);
    LoadFileQuestion(context, "12");
    EXPECT_EQ(console.screen().RowText(8), "Dvanasta");
    EXPECT_EQ(context.question.optionC, "c12");
}

TEST_F(LoadFileQuestionTest, AFileChangedSinceTheCheckIsAnInputOutputError) {
    struct Case {
        const char* what;
        std::string_view bytes;
    };
    const Case cases[] = {
        {"no record of the level", "\x04\r\n3.Tretia\r\nAlfa:a\r\nBeta:b\r\nGama:c\r\nDelta:d\r\nGood:A\r\n"},
        {"answer letter e", "\x04\r\n5.Piata\r\nAlfa:a\r\nBeta:b\r\nGama:c\r\nDelta:d\r\nGood:e\r\n"},
        {"cut short", "\x04\r\n5.Piata\r\nAlfa:a\r\nBeta:b\r\n"},
        {"empty option", "\x04\r\n5.Piata\r\nAlfa:a\r\nBeta:\r\nGama:c\r\nDelta:d\r\nGood:B\r\n"},
    };
    for (const Case& c : cases) {
        Put("otazky.l00", c.bytes);
        context.question = Question{"Predosla", "p", "q", "r", "s", "q", "q"};
        random.Add(0);
        const ProgramOutcome outcome = RunProgram([&] { LoadFileQuestion(context, "5"); });
        EXPECT_EQ(outcome.status, EIO) << c.what;
        EXPECT_EQ(outcome.errorLine, (Folder() / "otazky.l00").string() + ": Input/output error (error 5)") << c.what;
        // Nothing of the previous question is played as this one.
        EXPECT_EQ(context.question.questionText, "Predosla") << c.what;
    }
}

TEST_F(LoadFileQuestionTest, AFileRemovedSinceTheCheckEndsWithItsError) {
    random.Add(0);
    const ProgramOutcome outcome = RunProgram([&] { LoadFileQuestion(context, "1"); });
    EXPECT_EQ(outcome.status, 2);
}

TEST_F(LoadFileQuestionTest, AMarkerLineThatMovedIsNotReadAsARecord) {
    Put("otazky.l00", "zaznam bol odstraneny\r\n" + QuestionRecordBytes({5, "Piata", "a", "b", "c", "d", 'A'}));
    const ProgramOutcome outcome = RunProgram([&] { ReadQuestionRecord("otazky.l00", 1); });
    EXPECT_EQ(outcome.status, EIO);
    EXPECT_EQ(ReadQuestionRecord("otazky.l00", 2).questionText, "Piata");
}

}  // namespace
}  // namespace kvizomat::game
