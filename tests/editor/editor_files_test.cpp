// The editor's files: choosing and creating a file, the record it appends
// and the plain copy it writes, wherever the file was found.
#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/console/console.h"
#include "common/console/program_end.h"
#include "common/console/test_double/fake_platform.h"
#include "common/data/question_file.h"
#include "common/question_file_fixture.h"
#include "editor/editor.h"

namespace kvizomat::editor {
namespace {

namespace fs = std::filesystem;
using kvizomat::testing::FakePlatform;
using kvizomat::testing::ScriptExhausted;

class EditorFiles : public kvizomat::testing::QuestionFileFolder {
protected:
    ProgramOutcome Run(std::string_view searchPath = "") {
        return RunProgram([&] { RunEditor(console, searchPath); });
    }
    // Level, question, four options and the letter, each line with Enter.
    void TypeQuestion(std::string_view level, std::string_view question, std::string_view a, std::string_view b,
                      std::string_view c, std::string_view d, std::string_view letter) {
        for (const std::string_view line : {level, question, a, b, c, d}) {
            platform.Type(line).Enter();
        }
        platform.Type(letter);
    }

    FakePlatform platform;
    Console console{platform};
};

// The record of level 3 with the texts "Q", "a", "b", "c", "d" and B correct.
constexpr std::string_view kLevel3Record =
    "\x04\r\n"  // marker
    "3.Q\r\n"   // level 3, full stop, question
    "Alfa:a\r\n"
    "Beta:b\r\n"
    "Gama:c\r\n"
    "Delta:d\r\n"
    "Good:B\r\n";

// A link at the new file's name, planted to lead where the user may write,
// is refused: nothing is created where it leads, and the error names the
// file.
TEST_F(EditorFiles, ANewFileIsNotCreatedThroughALinkAtItsName) {
    fs::create_directory("elsewhere");
    fs::create_symlink("elsewhere/planted", "otazky.l00");
    platform.Type("n").Enter();
    const ProgramOutcome outcome = Run();
    EXPECT_EQ(outcome.status, ELOOP);
    EXPECT_EQ(outcome.errorLine,
              (Folder() / "otazky.l00").string() + ": is a symbolic link, not written through (error 40)");
    EXPECT_FALSE(fs::exists("elsewhere/planted"));
    EXPECT_TRUE(fs::is_symlink("otazky.l00"));
}

TEST_F(EditorFiles, NInAnEmptyFolderCreatesFile00WithoutACopy) {
    platform.Type("n").Enter();
    EXPECT_THROW(Run(), ScriptExhausted);  // stops at the level number screen
    ASSERT_TRUE(fs::exists("otazky.l00"));
    EXPECT_EQ(fs::file_size("otazky.l00"), 0u);
    EXPECT_FALSE(fs::exists("otazky.b00"));
    ASSERT_FALSE(platform.Delays().empty());
    EXPECT_EQ(platform.Delays().front().durationMs, 1400);
}

TEST_F(EditorFiles, NCreatesTheFirstMissingNumberInTheCurrentFolder) {
    struct Case {
        const char* what;
        std::vector<int> present;
        std::string_view created;
    };
    const Case cases[] = {
        {"00 to 02", {0, 1, 2}, "otazky.l03"},
        {"00 and 02", {0, 2}, "otazky.l01"},
        {"only 01", {1}, "otazky.l00"},
    };
    for (const Case& c : cases) {
        fs::remove_all("case");
        for (const int number : c.present) {
            Put(fs::path("case") / QuestionFileName(QuestionFileKind::WithDiacritics, number), "existing");
        }
        FakePlatform casePlatform;
        Console caseConsole(casePlatform);
        std::string shownDuringThePause;
        casePlatform.OnPresent([&](const Screen& screen, std::int64_t nowMs) {
            if (nowMs == 0) {
                shownDuringThePause = screen.RowText(10);
            }
        });
        casePlatform.Type("N").Enter();
        EXPECT_THROW(RunEditor(caseConsole, (Folder() / "case").string()), ScriptExhausted) << c.what;
        EXPECT_EQ(shownDuringThePause, "Vytvaram súbor: " + std::string(c.created)) << c.what;
        EXPECT_TRUE(fs::exists(c.created)) << c.what;
        EXPECT_EQ(fs::file_size(c.created), 0u) << c.what;
        fs::remove(c.created);
        for (const int number : c.present) {  // nothing existing was touched
            EXPECT_EQ(Bytes(fs::path("case") / QuestionFileName(QuestionFileKind::WithDiacritics, number)), "existing")
                << c.what;
        }
    }
}

TEST_F(EditorFiles, NinetyNineFilesEndTheProgram) {
    PutNumbered("otazky.l", 0, 99);
    platform.Type("n").Enter();
    const ProgramOutcome outcome = Run();
    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(outcome.errorLine.empty());
    EXPECT_EQ(console.screen().RowText(3), "Novy subor uz nemozem vytvorit!");
    EXPECT_FALSE(fs::exists("otazky.l99"));
}

TEST_F(EditorFiles, ANumberBehindAGapIsNotFound) {
    Put("otazky.l00", "");
    Put("otazky.l02", "");
    platform.Type("2").Enter();
    EXPECT_THROW(Run(), ScriptExhausted);  // back at the file screen
    // The pause came with the message, and the file screen was drawn anew.
    ASSERT_EQ(platform.Delays().size(), 1u);
    EXPECT_EQ(platform.Delays().front().durationMs, 800);
    EXPECT_EQ(console.screen().RowText(1), "Zadaj cislo súboru, do ktoreho chces zapisovat, alebo stlac N pre");
    EXPECT_EQ(console.screen().RowText(2), "vytvorenie noveho súboru:");
    EXPECT_EQ(console.screen().RowText(3), "");
}

TEST_F(EditorFiles, EntriesThatNameNoFile) {
    struct Case {
        std::string_view typed;
        bool notFoundMessage;  // else the file screen comes back without a word
    };
    const Case cases[] = {
        {"", false}, {"x", false}, {"1.", false}, {"-1", true}, {"1", true}, {"99", true},
    };
    for (const Case& c : cases) {
        Put("otazky.l00", "");
        FakePlatform casePlatform;
        Console caseConsole(casePlatform);
        std::vector<std::string> thirdRows;
        casePlatform.OnPresent([&](const Screen& screen, std::int64_t) { thirdRows.push_back(screen.RowText(3)); });
        casePlatform.Type(c.typed).Enter().At(5000).Type("0").Enter();
        EXPECT_THROW(RunEditor(caseConsole, ""), ScriptExhausted) << c.typed;
        const bool shown = std::find(thirdRows.begin(), thirdRows.end(), "Taky subor som nenasiel!") != thirdRows.end();
        EXPECT_EQ(shown, c.notFoundMessage) << "typed=" << c.typed;
        // The file 0 chosen afterwards leads to the level number screen.
        EXPECT_EQ(caseConsole.screen().RowText(1), "Zadaj cislo otazky ktore chces doplnit:") << c.typed;
    }
}

TEST_F(EditorFiles, AQuestionIsAppendedAndCopiedByteForByte) {
    Put("otazky.l00", kLevel3Record);
    platform.Type("0").Enter();
    TypeQuestion("12", "Kto napísal 2. diel?", " ľavý ", "Šťastný", "čierny", "žltý dub", "d");
    platform.Press(kKeyEscape);
    EXPECT_EQ(Run().status, 0);
    const std::string added =
        "\x04\r\n"                        // marker
        "12.Kto nap\xa1sal 2. diel?\r\n"  // í is 161, the inner full stop kept
        "Alfa: \x96"
        "av\xec \r\n"  // ľ 150, ý 236, leading and trailing blank kept
        "Beta:\xe6\x9c"
        "astn\xec\r\n"              // Š 230, ť 156
        "Gama:\x9fierny\r\n"        // č 159
        "Delta:\xa7lt\xec dub\r\n"  // ž 167
        "Good:D\r\n";               // typed in lower case, stored in upper
    EXPECT_EQ(Bytes("otazky.l00"), std::string(kLevel3Record) + added);
    const std::string plainAdded =
        "\x04\r\n"
        "12.Kto nap\xa1sal 2. diel?\r\n"  // í stays
        "Alfa: lavy \r\n"
        "Beta:Stastny\r\n"
        "Gama:cierny\r\n"
        "Delta:zlty dub\r\n"
        "Good:D\r\n";
    EXPECT_EQ(Bytes("otazky.b00"), std::string(kLevel3Record) + plainAdded);
}

TEST_F(EditorFiles, SeveralQuestionsOfOneLevelAreStoredInOrder) {
    Put("otazky.l00", "");
    platform.Type("0").Enter();
    TypeQuestion("3", "Q", "a", "b", "c", "d", "b");
    platform.Type("x").Press(Scan::F1).Press(kKeyEscape - 1).Enter();  // only Enter or Esc answers the question
    TypeQuestion("3", "Q2", "a", "b", "c", "d", "B");
    platform.Press(kKeyEscape);
    EXPECT_EQ(Run().status, 0);
    std::string second(kLevel3Record);
    second.replace(second.find("3.Q"), 3, "3.Q2");
    EXPECT_EQ(Bytes("otazky.l00"), std::string(kLevel3Record) + second);
    EXPECT_EQ(Bytes("otazky.b00"), Bytes("otazky.l00"));
}

TEST_F(EditorFiles, AFileFoundOnlyInASearchFolderGetsItsRecordsThere) {
    Put("shelf/otazky.l00", "");
    Put("otazky.b00", "a stray copy here stays as it is");
    platform.Type("0").Enter();
    TypeQuestion("3", "Q", "a", "b", "c", "d", "B");
    platform.Press(kKeyEscape);
    EXPECT_EQ(Run("/nonexistent:" + (Folder() / "shelf").string()).status, 0);
    EXPECT_EQ(Bytes("shelf/otazky.l00"), kLevel3Record);
    EXPECT_EQ(Bytes("shelf/otazky.b00"), kLevel3Record);
    EXPECT_FALSE(fs::exists("otazky.l00"));
    EXPECT_EQ(Bytes("otazky.b00"), "a stray copy here stays as it is");
}

TEST_F(EditorFiles, ACopyEditedByHandIsOverwritten) {
    Put("otazky.l00", "");
    Put("otazky.b00", "edited by hand");
    platform.Type("0").Enter();
    TypeQuestion("3", "Q", "a", "b", "c", "d", "B");
    platform.Press(kKeyEscape);
    EXPECT_EQ(Run().status, 0);
    EXPECT_EQ(Bytes("otazky.b00"), kLevel3Record);
}

TEST_F(EditorFiles, AWorkingFileThatVanishedEndsWithTheFileError) {
    Put("otazky.l00", "");
    platform.Type("0").Enter();
    platform.OnPresent([](const Screen& screen, std::int64_t) {
        if (screen.RowText(6).starts_with("Zadaj spravnu")) {
            fs::remove("otazky.l00");
        }
    });
    // The letter arrives after a wait, so the screen is shown before it.
    for (const std::string_view line : {"3", "Q", "a", "b", "c", "d"}) {
        platform.Type(line).Enter();
    }
    platform.At(1000).Type("B");
    const ProgramOutcome outcome = Run();
    EXPECT_EQ(outcome.status, 2);
    EXPECT_FALSE(fs::exists("otazky.l00"));
    EXPECT_FALSE(fs::exists("otazky.b00"));
}

}  // namespace
}  // namespace kvizomat::editor
