// Question sets kept as sources with notes, built into question files, listed
// and added to a game folder: the note column an import passes over, the
// table of the sets, the build that refuses a set the game or the editor
// would not take, and the commands sets and add on a small set of sets.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/data/question_file.h"
#include "sady/commands.h"
#include "sady/question_file_report.h"
#include "sady/question_set.h"
#include "sady/shipped_sets.h"
#include "tests/sady/sady_fixture.h"

namespace kvizomat::sady {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Described(const ImportedSet& set) {
    std::vector<std::string> faults;
    for (const Fault& fault : set.faults) {
        faults.push_back(DescribeRowFault(fault));
    }
    return faults;
}

TEST(QuestionSetNotes, TheNoteColumnIsPassedOverAndAnyOtherEighthColumnIsRefused) {
    const std::string withoutNote =
        "level,question,A,B,C,D,correct\r\n"
        "1,Koľko nôh má pes?,dve,štyri,šesť,osem,B\r\n"
        "2,Hlavné mesto Francúzska?,Lyon,Paríž,Nice,Brest,B\r\n";
    const ImportedSet plain = ReadQuestionSet(withoutNote);
    ASSERT_TRUE(plain.faults.empty());
    struct Case {
        const char* what;
        std::string csv;
        std::vector<std::string> faults;  // none: the same records as without the note
    };
    const Case cases[] = {
        {"a note on every row",
         "level,question,A,B,C,D,correct,note\r\n"
         "1,Koľko nôh má pes?,dve,štyri,šesť,osem,B,\"Zoológia, heslo Pes\"\r\n"
         "2,Hlavné mesto Francúzska?,Lyon,Paríž,Nice,Brest,B,Encyclopaedia Britannica\r\n",
         {}},
        {"the header's name in capitals, a row without its note",
         "level,question,A,B,C,D,correct,Note\r\n"
         "1,Koľko nôh má pes?,dve,štyri,šesť,osem,B\r\n"
         "2,Hlavné mesto Francúzska?,Lyon,Paríž,Nice,Brest,B,\r\n",
         {}},
        {"a note that no text of the game could hold",
         "level;question;A;B;C;D;correct;note\r\n"
         "1;Koľko nôh má pes?;dve;štyri;šesť;osem;B;\"→ riadok\r\nďalší\"\r\n"
         "2;Hlavné mesto Francúzska?;Lyon;Paríž;Nice;Brest;B;x\r\n",
         {}},
        {"a value beyond the note",
         "level,question,A,B,C,D,correct,note\r\n"
         "1,Koľko nôh má pes?,dve,štyri,šesť,osem,B,zdroj,navyše\r\n",
         {"row 2, column I: a value beyond the note column"}},
        {"an eighth column under another name",
         "level,question,A,B,C,D,correct,zdroj\r\n"
         "1,Koľko nôh má pes?,dve,štyri,šesť,osem,B,x\r\n",
         {"row 1: the header row must be: level, question, A, B, C, D, correct (or in Slovak: "
          "úroveň, otázka, A, B, C, D, správna)",
          "row 2, column H: a value beyond the seven columns"}},
    };
    for (const Case& c : cases) {
        const ImportedSet set = ReadQuestionSet(c.csv);
        EXPECT_EQ(Described(set), c.faults) << c.what;
        if (c.faults.empty()) {
            EXPECT_EQ(QuestionFileBytes(set.records), QuestionFileBytes(plain.records)) << c.what;
        }
    }
}

TEST(SetTable, LinesThatNameNoSet) {
    const SetTable table = ReadSetTable(
        "# name, title, theme\n"
        "\n"
        "slovensko\tSlovensko\tkrajina, dejiny, jazyk\r\n"
        "svet\tSvet\n"
        "Veda\tVeda\tfyzika\n"
        "-x\tX\tx\n"
        "zmes\t\tvšetko\n"
        "slovensko\tZnova\tznova\n"
        "veda-a-priroda2\tVeda a príroda\tfyzika, chémia, živá príroda\n");
    ASSERT_EQ(table.sets.size(), 2u);
    EXPECT_EQ(table.sets[0].name, "slovensko");
    EXPECT_EQ(table.sets[0].theme, "krajina, dejiny, jazyk");
    EXPECT_EQ(table.sets[1].title, "Veda a príroda");
    EXPECT_EQ(table.problems, (std::vector<std::string>{
                                  "sets.tsv: line 4: 2 fields where 3 are needed (name, title, theme, between tabs)",
                                  "sets.tsv: line 5: \"Veda\" is no set name (lower-case letters, digits and hyphens)",
                                  "sets.tsv: line 6: \"-x\" is no set name (lower-case letters, digits and hyphens)",
                                  "sets.tsv: line 7: a set needs its title and its theme",
                                  "sets.tsv: line 8: the set slovensko is named twice",
                              }));
}

// A CSV with a note column and one question for each level, the level in
// each question's text so that two sets differ.
std::string SetCsv(std::string_view title, int perLevel = 1, int skippedLevel = 0) {
    std::string csv = "level,question,A,B,C,D,correct,note\r\n";
    for (int level = 1; level <= kLevelCount; ++level) {
        for (int copy = 0; copy < perLevel && level != skippedLevel; ++copy) {
            csv += std::to_string(level) + "," + std::string(title) + " č. " + std::to_string(level) + "/" +
                   std::to_string(copy) + "?,áno,nie,možno,ťažko,A,Zdroj " + std::to_string(level) + "\r\n";
        }
    }
    return csv;
}

class QuestionSetBuild : public testing::SadyFolder {
protected:
    void SetUp() override {
        fs::create_directory("src");
        Put("src/sets.tsv",
            "# name\ttitle\ttheme\n"
            "mala\tMalá sada\tčo vie dieťa\n"
            "druha\tDruhá sada\tpre hráča\n");
        Put("src/mala.csv", SetCsv("Malá"));
        Put("src/druha.csv", SetCsv("Druhá", 2));
    }
};

TEST_F(QuestionSetBuild, EachSetBecomesTheQuestionFileOfItsPlaceInTheTableAsAnImportWritesIt) {
    Put("out/otazky.l07", "from a table of eight sets");
    Put("out/otazky.b07", "from a table of eight sets");
    ASSERT_EQ(BuildQuestionSets("src", "out"), std::vector<std::string>{});
    EXPECT_EQ(Names("out"),
              (std::vector<std::string>{"index.tsv", "otazky.b00", "otazky.b01", "otazky.l00", "otazky.l01"}));
    EXPECT_EQ(Bytes("out/otazky.l01"), QuestionFileBytes(ReadQuestionSet(SetCsv("Druhá", 2)).records));
    EXPECT_EQ(Bytes("out/otazky.b01"), ToPlainLetters(Bytes("out/otazky.l01")));

    const std::vector<BuiltSet> sets = ReadSetIndex("out");
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].description.name, "mala");
    EXPECT_EQ(sets[0].description.title, "Malá sada");
    EXPECT_EQ(sets[0].description.theme, "čo vie dieťa");
    EXPECT_EQ(sets[0].number, 0);
    EXPECT_EQ(sets[0].questions, 15);
    EXPECT_EQ(sets[1].number, 1);
    EXPECT_EQ(sets[1].questions, 30);
    EXPECT_EQ(SetsTableMarkdown("out"),
              "| Set | `add` name | Theme | Questions | Levels |\n"
              "|---|---|---|---:|---|\n"
              "| Malá sada | `mala` | čo vie dieťa | 15 | 1–15, 1 each |\n"
              "| Druhá sada | `druha` | pre hráča | 30 | 1–15, 2 each |\n"
              "| All sets | | | 45 | |\n");
}

TEST_F(QuestionSetBuild, ASetTheEditorOrTheGameWouldRefuseStopsTheBuildWithEveryProblem) {
    struct Case {
        const char* what;
        std::string file;
        std::string bytes;
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {"a text over the editor's limit",
         "src/druha.csv",
         "level,question,A,B,C,D,correct,note\r\n1,Q,príliš dlhá možnosť A nad,b,c,d,A,x\r\n",
         {"druha.csv: row 2, column C (option A): longer than 17 characters (25)"}},
        {"a level without a question", "src/mala.csv", SetCsv("Malá", 1, 9), {"mala.csv: no question of level 9"}},
        {"a bad line in the table",
         "src/sets.tsv",
         "mala\tMalá sada\n",
         {"sets.tsv: line 1: 2 fields where 3 are needed (name, title, theme, between tabs)"}},
    };
    for (const Case& c : cases) {
        SetUp();
        ASSERT_EQ(BuildQuestionSets("src", "out"), std::vector<std::string>{}) << c.what;
        Put(c.file, c.bytes);
        EXPECT_EQ(BuildQuestionSets("src", "out"), c.problems) << c.what;
        // No index: nothing lists or adds a set of a failed build.
        EXPECT_FALSE(fs::exists("out/index.tsv")) << c.what;
    }
}

class ShippedSetCommands : public QuestionSetBuild {
protected:
    void SetUp() override {
        QuestionSetBuild::SetUp();
        ASSERT_EQ(BuildQuestionSets("src", "sets"), std::vector<std::string>{});
        fs::create_directory("game");
        fs::current_path("game");
    }
    testing::CommandResult Run(const std::vector<std::string>& arguments, const std::string& searchPath = "") {
        const ParsedArguments parsed = ParseArguments(arguments);
        if (!parsed.request) {
            ADD_FAILURE() << parsed.problem;
            return {kStatusUsage, "", parsed.problem};
        }
        Request request = *parsed.request;
        request.setsFolder = Folder() / "sets";
        std::istringstream in;
        std::ostringstream out;
        std::ostringstream err;
        const int status = RunRequest(request, searchPath, {in, out, err}, "test");
        return {status, out.str(), err.str()};
    }
};

TEST_F(ShippedSetCommands, SetsListsNameQuestionsTitleAndTheme) {
    const testing::CommandResult result = Run({"sets"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out,
              "mala    15  Malá sada: čo vie dieťa\n"
              "druha   30  Druhá sada: pre hráča\n");
    EXPECT_EQ(result.err, "");
}

TEST_F(ShippedSetCommands, AddPutsTheSetIntoTheNextFreeFileAndSaysWhichNumberToChoose) {
    struct Case {
        const char* what;
        int present;  // files 00 to present - 1 hold "old"
        std::string setName;
        std::string searchPath;  // a folder of it lends file 01 and its plain copy
        int status;
        std::string written;  // the "l" file that now holds the set, or none
    };
    const Case cases[] = {
        {"into an empty folder", 0, "druha", "", 0, "otazky.l00"},
        {"after the player's files", 3, "mala", "", 0, "otazky.l03"},
        {"past a file the game finds along PATH", 1, "mala", "lender", 0, "otazky.l02"},
        {"an unknown set", 1, "velka", "", kStatusUsage, ""},
        {"no free number", kMaxQuestionFiles, "mala", "", kStatusNoFreeNumber, ""},
    };
    for (const Case& c : cases) {
        for (const auto& entry : fs::directory_iterator(".")) {
            fs::remove_all(entry.path());
        }
        PutNumbered("otazky.l", 0, c.present, "old");
        PutNumbered("otazky.b", 0, c.present, "old");
        std::string searchPath;
        if (!c.searchPath.empty()) {
            Put(Folder() / c.searchPath / "otazky.l01", "lent");
            Put(Folder() / c.searchPath / "otazky.b01", "lent");
            searchPath = (Folder() / c.searchPath).string();
        }
        const std::vector<std::string> before = Names();
        const testing::CommandResult result = Run({"add", c.setName}, searchPath);
        EXPECT_EQ(result.status, c.status) << c.what << ": " << result.err;
        std::vector<std::string> expected = before;
        if (c.written.empty()) {
            EXPECT_EQ(result.out, "") << c.what;
            EXPECT_NE(result.err, "") << c.what;
        } else {
            const std::string number = c.written.substr(c.written.size() - 2);
            const BuiltSet set = ReadSetIndex(Folder() / "sets")[c.setName == "mala" ? 0 : 1];
            EXPECT_EQ(Bytes(c.written), Bytes(SetFileLocation(Folder() / "sets", set))) << c.what;
            EXPECT_EQ(Bytes("otazky.b" + number), ToPlainLetters(Bytes(c.written))) << c.what;
            EXPECT_TRUE(CheckLikeTheGame(ReadQuestionFileBytes(c.written).View()).Playable()) << c.what;
            EXPECT_EQ(result.out, c.written + " and otazky.b" + number + ": " + set.description.title + ", " +
                                      std::to_string(set.questions) +
                                      " questions\n"
                                      "To play it: in kvizomat-setup, \"Subory - Zvuk\", \"Otazky\", \"Zo suboru\" "
                                      "(or \"Z obidvoch\"\n"
                                      "to mix in the built-in questions); the game then asks for a file number: " +
                                      std::to_string(std::stoi(number)) + ".\n")
                << c.what;
            expected.push_back(c.written);
            expected.push_back("otazky.b" + number);
            std::sort(expected.begin(), expected.end());
        }
        // Nothing else is touched, and no file of the player's is written over.
        EXPECT_EQ(Names(), expected) << c.what;
        for (int number = 0; number < c.present; ++number) {
            const std::string digits = {static_cast<char>('0' + number / 10), static_cast<char>('0' + number % 10)};
            EXPECT_EQ(Bytes("otazky.l" + digits), "old") << c.what;
        }
    }
}

TEST_F(ShippedSetCommands, AddSaysWhenTheGameWithoutDiacriticsWouldNotOfferTheSet) {
    // The editor's new file, which has no question and so no plain copy yet.
    Put("otazky.l00", "");
    const testing::CommandResult result = Run({"add", "mala"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(
        result.out.ends_with("the game then asks for a file number: 1.\n"
                             "With diacritics off the game offers no file from otazky.b00 on, which is "
                             "missing; with diacritics on it offers this one.\n"))
        << result.out;
    EXPECT_EQ(Names(), (std::vector<std::string>{"otazky.b01", "otazky.l00", "otazky.l01"}));
}

TEST_F(ShippedSetCommands, AFolderWithoutBuiltSetsIsAFileError) {
    fs::remove(Folder() / "sets" / "index.tsv");
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"sets"}, {"add", "mala"}}) {
        const testing::CommandResult result = Run(arguments);
        EXPECT_EQ(result.status, ENOENT) << arguments[0];
        EXPECT_NE(result.err.find("index.tsv"), std::string::npos) << result.err;
        EXPECT_EQ(Names(), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace kvizomat::sady
