// Round trips: the questions the editor stores one by one, imported from a
// spreadsheet, give the editor's bytes in both files; an export of a file
// imported again gives its bytes back, for every character a text can hold.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/console/console.h"
#include "common/console/cp852.h"
#include "common/console/program_end.h"
#include "common/console/test_double/fake_platform.h"
#include "common/data/question_file.h"
#include "editor/editor.h"
#include "sady/question_set.h"
#include "tests/sady/sady_fixture.h"

namespace kvizomat::sady {
namespace {

namespace fs = std::filesystem;
using kvizomat::testing::FakePlatform;

// A question as typed, in UTF-8.
struct Typed {
    std::string level, question, a, b, c, d, letter;
};

std::string Repeat(std::string_view letter, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += letter;
    }
    return text;
}

std::vector<Typed> Questions() {
    return {
        // Every letter of the plain-copy table, and accented letters it leaves.
        {"3", "ľ š č ď ň ý ť ž Ž Č Š, a tiež á é í ó ú ä ô Ľ Ť?", "ľščďňýťž", "ŽČŠ", "áéíóúäô", "ĽŤŇĎÝÁ", "b"},
        // Every text at its limit, in letters of two bytes of UTF-8 each.
        // The limits: 53 for the question, 17 for A and C, 25 for B and D.
        {"15", "Koľko strán má štvorec, keď ho rozrežeme na polovice?", Repeat("ž", 17), Repeat("š", 25),
         Repeat("č", 17), Repeat("ť", 25), "D"},
        // Blanks at both ends stay, as the editor keeps them; quotes, commas, full stops.
        {"1", " Kto napísal \"2. diel\", a kedy? ", " ľavý ", "A, B; C", "\"úvodzovky\"", " ", "a"},
        {"07", "Ďalšia otázka", "1", "2", "3", "4", "c"},
    };
}

std::string Quoted(const std::string& field) {
    std::string quoted = "\"";
    for (const char character : field) {
        quoted += character;
        if (character == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

// The questions as a spreadsheet saves them: BOM, semicolons, CR LF.
std::string AsSpreadsheet(const std::vector<Typed>& questions) {
    std::string csv = "\xEF\xBB\xBFlevel;question;A;B;C;D;correct\r\n";
    for (const Typed& q : questions) {
        csv += q.level + ";" + Quoted(q.question) + ";" + Quoted(q.a) + ";" + Quoted(q.b) + ";" + Quoted(q.c) + ";" +
               Quoted(q.d) + ";" + q.letter + "\r\n";
    }
    return csv;
}

class RoundTrip : public testing::SadyFolder {};

TEST_F(RoundTrip, AnImportWritesWhatTheEditorStoresQuestionByQuestion) {
    const std::vector<Typed> questions = Questions();
    FakePlatform platform;
    Console console(platform);
    platform.Type("n").Enter();
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const Typed& q = questions[i];
        for (const std::string* line : {&q.level, &q.question, &q.a, &q.b, &q.c, &q.d}) {
            platform.Type(*line).Enter();
        }
        platform.Type(q.letter);
        if (i + 1 < questions.size()) {
            platform.Enter();
        } else {
            platform.Press(kKeyEscape);
        }
    }
    const ProgramOutcome outcome = RunProgram([&] { editor::RunEditor(console, ""); });
    ASSERT_EQ(outcome.status, 0) << outcome.errorLine;
    ASSERT_TRUE(platform.ScriptDone());
    const std::string editorFull = Bytes("otazky.l00");
    const std::string editorPlain = Bytes("otazky.b00");
    ASSERT_NE(editorFull.find(Utf8ToCp852(questions[1].question)), std::string::npos);

    Put("set.csv", AsSpreadsheet(questions));
    const testing::CommandResult imported = Sady({"import", "set.csv"});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out, "otazky.l01 and otazky.b01: 4 questions\n");
    EXPECT_EQ(Bytes("otazky.l01"), editorFull);
    EXPECT_EQ(Bytes("otazky.b01"), editorPlain);

    // The editor's own file out and in again.
    const testing::CommandResult exported = Sady({"export", "00", "out.csv"});
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.err, "");
    ASSERT_EQ(Sady({"import", "--replace", "out.csv", "01"}).status, 0);
    EXPECT_EQ(Bytes("otazky.l01"), editorFull);
    EXPECT_EQ(Bytes("otazky.b01"), editorPlain);
    EXPECT_EQ(Sady({"export", "01"}).out, Bytes("out.csv"));
}

TEST_F(RoundTrip, EveryCharacterATextCanHoldComesBackAsTheSameByte) {
    // Codes 32 to 255 in two records, each text filled up to its limit.
    std::string codes;
    for (int code = 32; code < 256; ++code) {
        codes += static_cast<char>(code);
    }
    std::vector<QuestionRecord> records;
    for (int level : {2, 14}) {
        QuestionRecord record;
        record.level = level;
        record.correctLetter = level == 2 ? 'C' : 'A';
        for (auto [text, limit] :
             {std::pair{&record.questionText, 53}, std::pair{&record.optionA, 17}, std::pair{&record.optionB, 25},
              std::pair{&record.optionC, 17}, std::pair{&record.optionD, 25}}) {
            *text = codes.substr(0, static_cast<std::size_t>(limit));
            codes.erase(0, std::min(codes.size(), static_cast<std::size_t>(limit)));
            if (text->empty()) {
                *text = "x";
            }
        }
        records.push_back(record);
    }
    ASSERT_TRUE(codes.empty()) << "two records hold every code";
    const std::string full = QuestionFileBytes(records);
    Put("otazky.l00", full);
    Put("otazky.b00", ToPlainLetters(full));

    for (const std::vector<std::string>& export_ :
         {std::vector<std::string>{"export", "00"}, std::vector<std::string>{"export", "--comma", "00"}}) {
        const testing::CommandResult exported = Sady(export_);
        ASSERT_EQ(exported.status, 0) << exported.err;
        ASSERT_EQ(Sady({"import", "--replace", "-", "01"}, exported.out).status, 0) << export_[1];
        EXPECT_EQ(Bytes("otazky.l01"), full) << export_[1];
        EXPECT_EQ(Bytes("otazky.b01"), ToPlainLetters(full)) << export_[1];
    }
}

TEST_F(RoundTrip, AControlCodeTheEditorWouldNotStoreComesBackRefused) {
    struct Case {
        std::string text;  // the question, in code page 852
        std::string fault;
    };
    const Case cases[] = {
        // Code page 852's table shows byte 0 as a blank, which an import would take ...
        {std::string("Q\0Q", 3), "row 2, column B (question): the control character U+0000"},
        {"Q\x01Q",
         "row 2, column B (question): \"☺\" (U+263A) stands for a control code, which the editor does not take"},
        {"Q\aQ", "row 2, column B (question): the control character U+0007"},
        // ... and byte 21 as the section sign, which is byte 245 too.
        {"Q\x15Q", "row 2, column B (question): the control character U+0015"},
    };
    for (const Case& c : cases) {
        Put("otazky.l00", QuestionRecordBytes({1, c.text, "a", "b", "c", "d", 'A'}));
        const testing::CommandResult exported = Sady({"export", "00"});
        EXPECT_EQ(exported.status, kStatusProblems);
        EXPECT_EQ(Sady({"import", "-"}, exported.out).err, "-: " + c.fault + "\nkvizomat-sady: nothing written\n");
    }
}

}  // namespace
}  // namespace kvizomat::sady
