// The editor's screens: the level number, the length limits counted in the
// bytes of code page 852, the refusals in place, the letter, the colours.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/console/console.h"
#include "common/console/program_end.h"
#include "common/console/test_double/fake_platform.h"
#include "common/question_file_fixture.h"
#include "editor/editor.h"

namespace kvizomat::editor {
namespace {

using kvizomat::testing::FakePlatform;
using kvizomat::testing::ScriptExhausted;

// n copies of a character given as UTF-8.
std::string Repeat(std::string_view character, std::size_t n) {
    std::string text;
    for (std::size_t i = 0; i < n; ++i) {
        text += character;
    }
    return text;
}

class EditorScreens : public kvizomat::testing::QuestionFileFolder {
protected:
    void SetUp() override {
        QuestionFileFolder::SetUp();
        Put("otazky.l00", "");
        // Every screen shown while the editor waits for a key, as text rows.
        platform.OnPresent([this](const Screen& screen, std::int64_t) {
            std::vector<std::string> rows;
            for (int row = 1; row <= 8; ++row) {
                rows.push_back(screen.RowText(row));
            }
            shown.push_back(rows);
        });
        platform.Type("0").Enter();
    }
    ProgramOutcome Run() {
        return RunProgram([&] { RunEditor(console, ""); });
    }
    // Whether some shown screen had the text on the row.
    bool WasShown(int row, std::string_view text) const {
        for (const auto& rows : shown) {
            if (rows[row - 1] == text) {
                return true;
            }
        }
        return false;
    }
    // Types each line with Enter, each after a wait, so that every screen
    // in between is shown.
    void TypeLinesLater(std::initializer_list<std::string_view> lines) {
        for (const std::string_view line : lines) {
            timeMs += 1000;
            platform.At(timeMs).Type(line).Enter();
        }
    }

    FakePlatform platform;
    Console console{platform};
    std::vector<std::vector<std::string>> shown;
    std::int64_t timeMs = 0;
};

TEST_F(EditorScreens, LengthLimitsAreCountedInTypedCharacters) {
    struct Case {
        const char* field;
        std::size_t fieldIndex;  // 0 the question, 1 to 4 options A to D
        std::size_t limit;
        int messageRow;
        std::string_view message;
    };
    const Case cases[] = {
        {"question", 0, 53, 2, "Znenie musi byt kratsie!"},
        {"A", 1, 17, 3, "Kratsiu moznost!"},
        {"B", 2, 25, 4, "Kratsiu moznost!"},
        {"C", 3, 17, 5, "Kratsiu moznost!"},
        {"D", 4, 25, 6, "Kratsiu moznost!"},
    };
    for (const Case& c : cases) {
        // "č" is two bytes of UTF-8 and one of code page 852: the limit
        // counts the latter.
        const std::string tooLong = Repeat("č", c.limit + 1);
        const std::string atLimit = Repeat("č", c.limit);
        FakePlatform casePlatform;
        Console caseConsole(casePlatform);
        std::vector<std::string> messages;
        casePlatform.OnPresent(
            [&](const Screen& screen, std::int64_t) { messages.push_back(screen.RowText(c.messageRow)); });
        casePlatform.Type("0").Enter().Type("1").Enter();
        std::vector<std::string> fields = {"Q", "a", "b", "c", "d"};
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i == c.fieldIndex) {
                casePlatform.Type(tooLong).Enter().At(1000).Type(atLimit).Enter();
            } else {
                casePlatform.Type(fields[i]).Enter();
            }
        }
        casePlatform.Type("A").Press(kKeyEscape);
        EXPECT_EQ(RunProgram([&] { RunEditor(caseConsole, ""); }).status, 0) << c.field;
        EXPECT_NE(std::find(messages.begin(), messages.end(), c.message), messages.end()) << c.field;
        // Only the text at the limit was stored, and only once.
        const std::string stored = Bytes("otazky.l00");
        const std::string atLimitBytes(c.limit, '\x9f');
        EXPECT_NE(stored.find(atLimitBytes + "\r\n"), std::string::npos) << c.field;
        EXPECT_EQ(stored.find(atLimitBytes + '\x9f'), std::string::npos) << c.field;
        Put("otazky.l00", "");
    }
}

TEST_F(EditorScreens, EmptyEntriesAreRefusedOnTheRowBelow) {
    struct Case {
        const char* field;
        std::size_t fieldIndex;
        int messageRow;
    };
    const Case cases[] = {{"question", 0, 2}, {"A", 1, 3}, {"B", 2, 4}, {"D", 4, 6}};
    for (const Case& c : cases) {
        FakePlatform casePlatform;
        Console caseConsole(casePlatform);
        std::vector<std::string> messages;
        casePlatform.OnPresent(
            [&](const Screen& screen, std::int64_t) { messages.push_back(screen.RowText(c.messageRow)); });
        casePlatform.Type("0").Enter().Type("1").Enter();
        const std::vector<std::string> fields = {"Q", "a", "b", "c", "d"};
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i == c.fieldIndex) {
                casePlatform.Enter().At(1000);
            }
            casePlatform.Type(fields[i]).Enter();
        }
        casePlatform.Type("A").Press(kKeyEscape);
        EXPECT_EQ(RunProgram([&] { RunEditor(caseConsole, ""); }).status, 0) << c.field;
        EXPECT_NE(std::find(messages.begin(), messages.end(), "Ta tak sa nebavime!"), messages.end()) << c.field;
        Put("otazky.l00", "");
    }
}

TEST_F(EditorScreens, ALongerMessageLeavesNoTailUnderAShorterOne) {
    TypeLinesLater({"1", Repeat("x", 54), "", "Q", "a", "b", "c", "d"});
    platform.Type("A").Press(kKeyEscape);
    EXPECT_EQ(Run().status, 0);
    EXPECT_TRUE(WasShown(2, "Znenie musi byt kratsie!"));
    EXPECT_TRUE(WasShown(2, "Ta tak sa nebavime!"));
}

TEST_F(EditorScreens, LevelNumbersOneToFifteen) {
    struct Case {
        std::string_view typed;
        bool accepted;
    };
    const Case cases[] = {
        {"0", false},  {"16", false}, {"-1", false}, {"x", false},
        {"1.", false}, {"1", true},   {"15", true},  {"07", true},
    };
    for (const Case& c : cases) {
        FakePlatform casePlatform;
        Console caseConsole(casePlatform);
        casePlatform.Type("0").Enter().Type(c.typed).Enter();
        EXPECT_THROW(RunEditor(caseConsole, ""), ScriptExhausted) << c.typed;
        const Screen& screen = caseConsole.screen();
        if (c.accepted) {
            const auto number = std::to_string(std::stoi(std::string(c.typed)));
            EXPECT_EQ(screen.RowText(1), "Znenie " + number + ". otazky:") << c.typed;
        } else {
            EXPECT_EQ(screen.RowText(1), "Zadaj cislo otazky ktore chces doplnit:" + std::string(c.typed)) << c.typed;
            EXPECT_EQ(screen.RowText(2), "Menej ako 15 a viac ako 0") << c.typed;
            EXPECT_EQ(screen.RowText(3), "Enter") << c.typed;
            EXPECT_EQ(screen.CursorColumn(), 40) << c.typed;
            EXPECT_EQ(screen.CursorRow(), 1) << c.typed;
        }
    }
}

TEST_F(EditorScreens, AnyKeyAfterARefusedLevelShowsTheScreenAgain) {
    platform.Type("16").Enter().Press(Scan::F1).Type("15").Enter();
    EXPECT_THROW(Run(), ScriptExhausted);
    // The whole extended key was taken: its scan code did not become a typed ";".
    EXPECT_EQ(console.screen().RowText(1), "Znenie 15. otazky:");
}

TEST_F(EditorScreens, EmptyLinesBeforeTheLevelNumberArePassedOver) {
    platform.Enter().Type("  ").Enter().Type("7").Enter();
    EXPECT_THROW(Run(), ScriptExhausted);
    EXPECT_EQ(console.screen().RowText(1), "Znenie 7. otazky:");
}

TEST_F(EditorScreens, OnlyTheLettersAToDAnswerAndAreStoredInUpperCase) {
    platform.Type("2").Enter();
    for (const std::string_view line : {"Q", "a", "b", "c", "d"}) {
        platform.Type(line).Enter();
    }
    platform.Type("e1").Enter().Press(Scan::F4).Type(" c").Press(kKeyEscape);
    EXPECT_EQ(Run().status, 0);
    EXPECT_EQ(console.screen().RowText(6), "Zadaj spravnu moznost v pismene:C");
    const std::string stored = Bytes("otazky.l00");
    EXPECT_TRUE(stored.ends_with("Delta:d\r\nGood:C\r\n")) << stored;
}

TEST_F(EditorScreens, TheQuestionScreenAfterAStoredQuestion) {
    TypeLinesLater({"11", "Kolko mesiacov ma planeta Mars?", "2", "3", "5", "10"});
    platform.At(timeMs + 1000).Type("a").At(timeMs + 2000).Press(kKeyEscape);
    EXPECT_EQ(Run().status, 0);
    const std::vector<std::string> expected = {
        "Znenie 11. otazky:Kolko mesiacov ma planeta Mars?",
        "Zadaj moznost A:2",
        "Zadaj moznost B:3",
        "Zadaj moznost C:5",
        "Zadaj moznost D:10",
        "Zadaj spravnu moznost v pismene:A",
        "Pokracujeme?",
        "",
    };
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), expected);
}

TEST_F(EditorScreens, PromptsAreLightGreenAndTypedTextYellow) {
    platform.Type("3").Enter().Type("Q").Enter();
    EXPECT_THROW(Run(), ScriptExhausted);  // waiting for option A
    const Screen& screen = console.screen();
    struct Case {
        const char* what;
        int column;
        int row;
        int color;
    };
    const Case cases[] = {
        {"question prompt", 1, 1, 10},
        {"typed question", 18, 1, 14},
        {"option prompt", 1, 2, 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(screen.At(c.column, c.row).attribute.foreground, c.color) << c.what;
        EXPECT_EQ(screen.At(c.column, c.row).attribute.background, 0) << c.what;
    }
    EXPECT_EQ(screen.RowText(1), "Znenie 3. otazky:Q");
}

}  // namespace
}  // namespace kvizomat::editor
