// The choice of a question file and its completeness check: the count, the
// choice screen with its refusals, the missing levels, refused files, and
// the file found along the search path.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/console/console.h"
#include "common/console/program_end.h"
#include "common/console/test_double/fake_platform.h"
#include "common/data/question_file.h"
#include "common/question_file_fixture.h"
#include "game/question_files.h"
#include "game/question_files_reader.h"

namespace kvizomat::game {
namespace {

namespace fs = std::filesystem;
using kvizomat::testing::FakePlatform;
using kvizomat::testing::ScriptedRandom;

// Records for every level from 1 to 15 but the ones left out.
std::string LevelsFile(const std::vector<int>& leftOut = {}) {
    std::string bytes;
    for (int level = 1; level <= kLevelCount; ++level) {
        if (std::find(leftOut.begin(), leftOut.end(), level) == leftOut.end()) {
            bytes += QuestionRecordBytes({level, "Otazka " + std::to_string(level), "a", "b", "c", "d", 'A'});
        }
    }
    return bytes;
}

// Sets PATH for the test and puts the old value back.
class ScopedSearchPath {
public:
    explicit ScopedSearchPath(const std::string& value) {
        if (const char* old = std::getenv("PATH")) {
            old_ = old;
        }
        ::setenv("PATH", value.c_str(), 1);
    }
    ~ScopedSearchPath() {
        if (old_) {
            ::setenv("PATH", old_->c_str(), 1);
        } else {
            ::unsetenv("PATH");
        }
    }
    ScopedSearchPath(const ScopedSearchPath&) = delete;
    ScopedSearchPath& operator=(const ScopedSearchPath&) = delete;

private:
    std::optional<std::string> old_;
};

class QuestionFileChoice : public testing::QuestionFileFolder {
protected:
    QuestionFileChoice() {
        context.settings.diacritics = kSettingOff;
        platform.OnPresent([this](const Screen& screen, std::int64_t) { frames.push_back(screen); });
    }
    ProgramOutcome Choose(int fileCount) {
        return RunProgram([&] { chosen = ChooseQuestionFile(context, fileCount); });
    }

    FakePlatform platform;
    Console console{platform};
    ScriptedRandom random;
    GameContext context{console, random};
    std::vector<Screen> frames;
    int chosen = -1;
};

TEST_F(QuestionFileChoice, OnlyTheKindTheDiacriticsSettingSelectsCounts) {
    PutNumbered("otazky.l", 0, 3);
    PutNumbered("otazky.b", 0, 2);
    struct Case {
        std::int16_t diacritics;
        std::size_t count;
    };
    const Case cases[] = {{3, 3}, {4, 2}, {5, 2}};
    for (const Case& c : cases) {
        context.settings.diacritics = c.diacritics;
        EXPECT_EQ(CountQuestionFiles(context, "").size(), c.count) << "diacritics=" << c.diacritics;
    }
}

TEST_F(QuestionFileChoice, TheRangeEndsBeforeTheFirstGap) {
    for (const int number : {0, 1, 3}) {
        Put(QuestionFileName(QuestionFileKind::Plain, number), "");
    }
    const auto files = CountQuestionFiles(context, "");
    ASSERT_EQ(files.size(), 2u);
    platform.Type("3").Enter().Type("1").Enter();
    EXPECT_EQ(Choose(static_cast<int>(files.size())).status, 0);
    EXPECT_EQ(chosen, 1);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.front().RowText(4), "Rozsah: 0 - 1");
    EXPECT_EQ(frames.front().RowText(10), "Chyba!");  // 3 was refused
}

TEST_F(QuestionFileChoice, NinetyNineFilesOfferZeroTo98) {
    PutNumbered("otazky.b", 0, 100);
    const auto files = CountQuestionFiles(context, "");
    ASSERT_EQ(files.size(), 99u);
    platform.Type("99").Enter().Type("98").Enter();
    EXPECT_EQ(Choose(static_cast<int>(files.size())).status, 0);
    EXPECT_EQ(chosen, 98);
    EXPECT_EQ(console.screen().RowText(4), "Rozsah: 0 - 98");
    EXPECT_EQ(frames.front().RowText(10), "Chyba!");
}

TEST_F(QuestionFileChoice, EntriesThatAreRefused) {
    struct Case {
        std::string_view typed;
        std::optional<int> chosen;
    };
    const Case cases[] = {
        {"", {}}, {"x", {}}, {"-1", {}}, {"2", {}}, {"1x", {}}, {" 1", {}}, {"1", 1}, {"01", 1}, {"0", 0}, {"00", 0},
    };
    for (const Case& c : cases) {
        FakePlatform casePlatform;
        Console caseConsole(casePlatform);
        GameContext caseContext{caseConsole, random};
        std::vector<Screen> caseFrames;
        casePlatform.OnPresent([&](const Screen& screen, std::int64_t) { caseFrames.push_back(screen); });
        // A refused entry is followed by a valid one, so the loop ends.
        casePlatform.Type(c.typed).Enter().Type("1").Enter();
        const int result = ChooseQuestionFile(caseContext, 2);
        if (c.chosen) {
            EXPECT_EQ(result, *c.chosen) << "typed='" << c.typed << "'";
            EXPECT_TRUE(casePlatform.Delays().empty()) << "typed='" << c.typed << "'";
            continue;
        }
        EXPECT_EQ(result, 1) << "typed='" << c.typed << "'";
        ASSERT_EQ(casePlatform.Delays().size(), 1u) << "typed='" << c.typed << "'";
        EXPECT_EQ(casePlatform.Delays().front().durationMs, 800) << "typed='" << c.typed << "'";
        ASSERT_FALSE(caseFrames.empty());
        const Screen& refusal = caseFrames.front();
        EXPECT_EQ(refusal.RowText(10), "Chyba!") << "typed='" << c.typed << "'";
        EXPECT_EQ(refusal.At(1, 10).attribute.foreground, 4) << "typed='" << c.typed << "'";
        // The next pass drew the screen afresh.
        EXPECT_EQ(caseConsole.screen().RowText(10), "") << "typed='" << c.typed << "'";
    }
}

TEST_F(QuestionFileChoice, TheChoiceScreenInBothVersions) {
    struct Case {
        std::int16_t diacritics;
        std::string_view title;
        std::string_view prompt;
    };
    const Case cases[] = {
        {3, "Ktorý súbor mám použiť?", "Vyber si čislo súboru:"},
        {4, "Ktory subor mam pouzit?", "Vyber si cislo súboru:"},
    };
    for (const Case& c : cases) {
        FakePlatform casePlatform;
        Console caseConsole(casePlatform);
        GameContext caseContext{caseConsole, random};
        caseContext.settings.diacritics = c.diacritics;
        casePlatform.Type("4");
        EXPECT_THROW(ChooseQuestionFile(caseContext, 5), testing::ScriptExhausted);
        const Screen& screen = caseConsole.screen();
        EXPECT_EQ(screen.RowText(1), std::string(29, ' ') + std::string(c.title)) << c.diacritics;
        EXPECT_EQ(screen.RowText(3), std::string(c.prompt) + "4") << c.diacritics;
        EXPECT_EQ(screen.RowText(4), "Rozsah: 0 - 4") << c.diacritics;
        for (int column = 1; column <= 80; ++column) {
            EXPECT_EQ(screen.At(column, 1).attribute.background, 4) << "column=" << column;
        }
        EXPECT_EQ(screen.At(30, 1).attribute.foreground, 15);
        EXPECT_EQ(screen.At(1, 3).attribute, (Attribute{15, 0, false}));
        EXPECT_EQ(screen.At(1, 4).attribute.background, 0);
        // The entry is typed right after the prompt.
        EXPECT_EQ(screen.CursorColumn(), 24);
        EXPECT_EQ(screen.CursorRow(), 3);
    }
}

TEST_F(QuestionFileChoice, WithoutAnyFileEscIsTheWayOut) {
    platform.Type("0").Enter().Press(kKeyEscape);
    const ProgramOutcome outcome = Choose(0);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(outcome.errorLine.empty());
    EXPECT_EQ(console.screen().RowText(4), "Rozsah: 0 - -1");
    EXPECT_EQ(chosen, -1);
}

TEST_F(QuestionFileChoice, BackspaceAndExtendedKeysWhileChoosing) {
    platform.Type("7").Press(kKeyBackspace).Press(Scan::F1).Type("2").Enter();
    EXPECT_EQ(Choose(3).status, 0);
    EXPECT_EQ(chosen, 2);
}

class QuestionFileCheck : public QuestionFileChoice {
protected:
    ProgramOutcome Check(const fs::path& location) {
        return RunProgram([&] { CheckQuestionFile(context, location); });
    }
};

TEST_F(QuestionFileCheck, MissingLevelsAreListedFromRowFiveAndTheProgramEnds) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> rows;  // rows 5 on
    };
    const Case cases[] = {
        {"levels 1 to 14", LevelsFile({15}), {"Chyba ti 15. otazka."}},
        {"without 3 and 7", LevelsFile({3, 7}), {"Chyba ti 3. otazka.", "Chyba ti 7. otazka."}},
        {"without 1 and 10", LevelsFile({1, 10}), {"Chyba ti 1. otazka.", "Chyba ti 10. otazka."}},
        {"an empty file", "", {}},
        {"levels 0 and 16 only for 1",
         LevelsFile({1}) + QuestionRecordBytes({0, "Q", "a", "b", "c", "d", 'A'}) +
             QuestionRecordBytes({16, "Q", "a", "b", "c", "d", 'A'}),
         {"Chyba ti 1. otazka."}},
    };
    for (const Case& c : cases) {
        FakePlatform casePlatform;
        Console caseConsole(casePlatform);
        GameContext caseContext{caseConsole, random};
        Put("otazky.b00", c.bytes);
        const ProgramOutcome outcome = RunProgram([&] { CheckQuestionFile(caseContext, "otazky.b00"); });
        EXPECT_EQ(outcome.status, 0) << c.what;
        EXPECT_TRUE(outcome.errorLine.empty()) << c.what;
        std::vector<std::string> expected = c.rows;
        if (expected.empty()) {
            for (int level = 1; level <= kLevelCount; ++level) {
                expected.push_back("Chyba ti " + std::to_string(level) + ". otazka.");
            }
        }
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const int row = 5 + static_cast<int>(i);
            EXPECT_EQ(caseConsole.screen().RowText(row), expected[i]) << c.what << " row=" << row;
            EXPECT_EQ(caseConsole.screen().At(1, row).attribute, (Attribute{15, 0, false})) << c.what;
        }
        EXPECT_EQ(caseConsole.screen().RowText(5 + static_cast<int>(expected.size())), "") << c.what;
    }
}

TEST_F(QuestionFileCheck, ACompleteFilePassesWhateverElseItHolds) {
    // Further records, in any order, levels 0 and 16, stray lines between records.
    const std::string bytes = QuestionRecordBytes({16, "Q", "a", "b", "c", "d", 'A'}) + LevelsFile() +
                              "poznamka medzi zaznamami\r\n" + QuestionRecordBytes({4, "Q", "a", "b", "c", "d", 'C'}) +
                              QuestionRecordBytes({0, "Q", "a", "b", "c", "d", 'A'}) + "\r\n";
    Put("otazky.b00", bytes);
    EXPECT_NO_THROW(CheckQuestionFile(context, "otazky.b00"));
    EXPECT_EQ(console.screen().Text(), "");
}

TEST_F(QuestionFileCheck, RecordsThatCannotBePlayedRefuseTheFile) {
    struct Case {
        const char* what;
        std::string tail;  // after a complete file of 105 lines
        std::string line;
    };
    const Case cases[] = {
        {"answer E", "\x04\r\n5.Q\r\nAlfa:a\r\nBeta:b\r\nGama:c\r\nDelta:d\r\nGood:E\r\n",
         "Riadok 112: spravna moznost nie je A az D"},
        {"cut short", "\x04\r\n5.Q\r\nAlfa:a\r\n", "Riadok 109: zaznam konci predcasne"},
        {"empty question", "\x04\r\n5.\r\nAlfa:a\r\nBeta:b\r\nGama:c\r\nDelta:d\r\nGood:A\r\n",
         "Riadok 107: prazdne znenie otazky"},
        {"empty option", "\x04\r\n5.Q\r\nAlfa:a\r\nBeta:b\r\nGama:\r\nDelta:d\r\nGood:A\r\n",
         "Riadok 110: prazdna moznost"},
        // The scan picks these for level 12 by their first two digits.
        {"three digits", "\x04\r\n123.Q\r\nAlfa:a\r\nBeta:b\r\nGama:c\r\nDelta:d\r\nGood:A\r\n",
         "Riadok 107: chybne cislo otazky"},
        {"no full stop", "\x04\r\n12 Q\r\nAlfa:a\r\nBeta:b\r\nGama:c\r\nDelta:d\r\nGood:A\r\n",
         "Riadok 107: chybne cislo otazky"},
        {"line end doubled", "\x04\r\n5.Q\r\r\nAlfa:a\r\nBeta:b\r\nGama:c\r\nDelta:d\r\nGood:A\r\n",
         "Riadok 108: chybny nazov riadku"},
        {"answer line lost",
         "\x04\r\n5.Q\r\nAlfa:a\r\nBeta:b\r\nGama:c\r\nDelta:d\r\n" +
             QuestionRecordBytes({6, "Q", "a", "b", "c", "d", 'A'}),
         "Riadok 112: chybny nazov riadku"},
        // A line of a record that starts with the marker starts a record
        // for the scan as well; here the scan would draw it for level 5.
        {"a marker inside a record", "\x04\r\n3.Q\r\n\x04lfa:a\r\n5.ta:bb\r\nGama:c\r\nDelta:d\r\nGood:A\r\n",
         "Riadok 113: zaznam konci predcasne"},
    };
    for (const Case& c : cases) {
        FakePlatform casePlatform;
        Console caseConsole(casePlatform);
        GameContext caseContext{caseConsole, random};
        Put("otazky.b00", LevelsFile() + c.tail);
        const ProgramOutcome outcome = RunProgram([&] { CheckQuestionFile(caseContext, "otazky.b00"); });
        EXPECT_EQ(outcome.status, 0) << c.what;
        EXPECT_EQ(caseConsole.screen().RowText(5), "Poskodeny subor: otazky.b00") << c.what;
        EXPECT_EQ(caseConsole.screen().RowText(6), c.line) << c.what;
    }
}

TEST_F(QuestionFileCheck, RecordsTheGameNeverDrawsDoNotRefuseTheFile) {
    struct Case {
        const char* what;
        std::string tail;  // after a complete file
    };
    const Case cases[] = {
        {"level 16 cut short before a record", "\x04\r\n16.Q\r\nAlfa:a\r\n"},
        {"level 0 with answer E", "\x04\r\n0.Q\r\nAlfa:a\r\nBeta:b\r\nGama:c\r\nDelta:d\r\nGood:E\r\n"},
        {"leading zero", "\x04\r\n05.Q\r\nAlfa:a\r\nBeta:b\r\nGama:c\r\nDelta:d\r\nGood:A\r\n"},
        {"a marker without a number", "\x04\r\n\r\n5.Q\r\nAlfa:a\r\n"},
        {"a letter for the number", "\x04\r\nA.Q\r\nAlfa:a\r\n"},
    };
    for (const Case& c : cases) {
        FakePlatform casePlatform;
        Console caseConsole(casePlatform);
        GameContext caseContext{caseConsole, random};
        // The level-16 record must not hide the marker of the next one.
        Put("otazky.b00", LevelsFile({15}) + c.tail + QuestionRecordBytes({15, "Q", "a", "b", "c", "d", 'B'}));
        EXPECT_NO_THROW(CheckQuestionFile(caseContext, "otazky.b00")) << c.what;
        EXPECT_EQ(caseConsole.screen().Text(), "") << c.what;
    }
}

TEST_F(QuestionFileCheck, ARecordTheScanCannotFindCountsForNoLevel) {
    // "05." is not "5." to the scan: level 5 would have nothing to draw.
    Put("otazky.b00", LevelsFile({5}) + "\x04\r\n05.Q\r\nAlfa:a\r\nBeta:b\r\nGama:c\r\nDelta:d\r\nGood:A\r\n");
    EXPECT_EQ(Check("otazky.b00").status, 0);
    EXPECT_EQ(console.screen().RowText(5), "Chyba ti 5. otazka.");
    EXPECT_EQ(console.screen().RowText(6), "");
}

TEST_F(QuestionFileCheck, LabelsSpelledOtherwiseArePlayedAsTheGameReadsThem) {
    std::string bytes = LevelsFile({8});
    bytes += "\x04\r\n8.Osma\r\nalfa:a8\r\nBETA b8\r\nGama-c8\r\nDelta d8\r\ngood:C\r\n";
    Put("otazky.b00", bytes);
    ASSERT_NO_THROW(CheckQuestionFile(context, "otazky.b00")) << console.screen().Text();
    context.state.questionFileName = "otazky.b00";
    random.Add(0);
    console.MoveCursor(1, 8);
    LoadFileQuestion(context, "8");
    EXPECT_EQ(context.question.questionText, "Osma");
    EXPECT_EQ(context.question.optionB, "b8");
    EXPECT_EQ(context.question.optionD, "d8");
    EXPECT_EQ(context.question.correctText, "c8");
}

TEST_F(QuestionFileCheck, TheRefusalInTheVersionWithDiacritics) {
    context.settings.diacritics = kSettingOn;
    Put("otazky.l00", "\x04\r\n5.Q\r\nAlfa:a\r\n");
    EXPECT_EQ(Check("otazky.l00").status, 0);
    EXPECT_EQ(console.screen().RowText(5), "Poškodený súbor: otazky.l00");
    EXPECT_EQ(console.screen().RowText(6), "Riadok 4: záznam končí predčasne");
}

TEST_F(QuestionFileCheck, AFileThatCannotBeOpenedIsAFileError) { EXPECT_EQ(Check("otazky.b00").status, 2); }

TEST_F(QuestionFileCheck, AFileFoundOnlyAlongThePathIsUsedThereThroughout) {
    Put("shelf/otazky.b00", LevelsFile());
    const ScopedSearchPath path("/nonexistent::" + (Folder() / "shelf").string());
    platform.Type("0").Enter();
    EXPECT_EQ(RunProgram([&] { SelectQuestionFile(context); }).status, 0);
    const fs::path expected = Folder() / "shelf" / "otazky.b00";
    EXPECT_EQ(context.state.questionFileName, expected);
    random.Add(0);
    console.MoveCursor(1, 8);
    LoadFileQuestion(context, "9");
    EXPECT_EQ(context.question.questionText, "Otazka 9");
    EXPECT_FALSE(fs::exists("otazky.b00"));
}

TEST_F(QuestionFileCheck, SelectingAnIncompleteFileEndsTheProgramWithTheList) {
    Put("otazky.b00", LevelsFile());
    Put("otazky.b01", LevelsFile({15}));
    const ScopedSearchPath path("");
    platform.Type("1").Enter();
    EXPECT_EQ(RunProgram([&] { SelectQuestionFile(context); }).status, 0);
    EXPECT_EQ(console.screen().RowText(4), "Rozsah: 0 - 1");
    EXPECT_EQ(console.screen().RowText(5), "Chyba ti 15. otazka.");
    EXPECT_TRUE(context.state.questionFileName.empty());
}

}  // namespace
}  // namespace kvizomat::game
