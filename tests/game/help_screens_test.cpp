// The rules screen and the help mode on the test double: whole screens as
// text, the colours of their highlighted parts, the bar's movement and the
// ways out of the help mode.
#include "game/help_screens.h"

#include <gtest/gtest.h>

#include "common/console/program_end.h"
#include "tests/game/game_rig.h"

namespace kvizomat::game {
namespace {

using namespace kvizomat::testing;

class HelpMenuTest : public GameRigTest {
protected:
    HelpMenuTest() { context.helpMode = true; }

    ProgramOutcome Run() {
        return RunProgram([&] { HelpMenu(context); });
    }

    // The item rows whose item stands on the blue bar.
    std::vector<int> BarRows(const Screen& screen) const {
        std::vector<int> rows;
        for (int row = 12; row <= 15; ++row) {
            const int firstColumn = kItemColumns[row - 12];
            if (screen.At(firstColumn, row).attribute.background == 1) {
                rows.push_back(row);
            }
        }
        return rows;
    }

    static constexpr int kItemColumns[4] = {33, 31, 28, 26};
};

const std::vector<std::string> kMenuRows = {
    At(32, "Pomáham ako viem!"),
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    At(33, "Co je kvizomat?"),
    At(31, "Ako pracujú zolíky?"),
    At(28, "Ako si upravit kvizomata?"),
    At(26, "Ako mám písat vlastne otázky?"),
};

TEST_F(HelpMenuTest, MenuShowsTheFourItemsCentredUnderAWhiteOnRedTitle) {
    context.settings.topRowBackground = 2;
    context.settings.topRowTextColor = 0;
    Later().Press(kKeyEscape);
    Run();

    const Screen& menu = LastFrame();
    EXPECT_EQ(menu.Text(), Rows(kMenuRows));
    EXPECT_EQ(RowsOnBackground(menu, 1, 1, 1, 80, 4), std::vector<int>{1});
    EXPECT_EQ(menu.At(32, 1).attribute, (Attribute{15, 4, false}));
    // The first item on the blue bar, exactly as wide as its text.
    EXPECT_EQ(BarRows(menu), std::vector<int>{12});
    EXPECT_EQ(RowsOnBackground(menu, 12, 12, 33, 47, 1), std::vector<int>{12});
    EXPECT_EQ(menu.At(32, 12).attribute.background, 0);
    EXPECT_EQ(menu.At(48, 12).attribute.background, 0);
    for (int row = 12; row <= 15; ++row) {
        EXPECT_EQ(menu.At(kItemColumns[row - 12], row).attribute.foreground, 15) << "row=" << row;
    }
}

TEST_F(HelpMenuTest, UpAndDownMoveTheBarWithWrapAroundAndOtherKeysDoNothing) {
    struct Case {
        const char* keys;
        std::vector<Scan> scans;
        std::vector<std::uint8_t> plain;
        int barRow;
    };
    const Case cases[] = {
        {"none", {}, {}, 12},
        {"Up", {Scan::Up}, {}, 15},
        {"Down", {Scan::Down}, {}, 13},
        {"Up Up", {Scan::Up, Scan::Up}, {}, 14},
        {"Down x3", {Scan::Down, Scan::Down, Scan::Down}, {}, 15},
        {"Down x4", {Scan::Down, Scan::Down, Scan::Down, Scan::Down}, {}, 12},
        {"Down Up", {Scan::Down, Scan::Up}, {}, 12},
        {"Left Right F1 PageDown", {Scan::Left, Scan::Right, Scan::F1, Scan::PageDown}, {}, 12},
        // The plain characters with the codes of Up and Down are ordinary keys.
        {"H P space", {}, {72, 80, ' '}, 12},
    };
    for (const Case& c : cases) {
        GameRig rig(random);
        rig.context.helpMode = true;
        std::int64_t atMs = 0;
        for (const Scan scan : c.scans) {
            rig.platform.At(atMs += 100).Press(scan);
        }
        for (const std::uint8_t code : c.plain) {
            rig.platform.At(atMs += 100).Press(code);
        }
        rig.platform.At(atMs + 100).Press(kKeyEscape);

        const ProgramOutcome outcome = RunProgram([&] { HelpMenu(rig.context); });
        EXPECT_EQ(outcome.status, 0) << "keys=" << c.keys;
        ASSERT_FALSE(rig.frames.empty()) << "keys=" << c.keys;
        EXPECT_EQ(BarRows(rig.frames.back()), std::vector<int>{c.barRow}) << "keys=" << c.keys;
        EXPECT_EQ(rig.frames.back().Text(), Rows(kMenuRows)) << "keys=" << c.keys;
    }
}

TEST_F(HelpMenuTest, EscOnTheMenuClearsTheScreenToBlackAndEndsWithStatusZero) {
    Later().Press(Scan::Down);
    Later().Press(kKeyEscape);
    const ProgramOutcome outcome = Run();
    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(outcome.errorLine.empty());
    EXPECT_EQ(console.screen().Text(), "");
    EXPECT_EQ(RowsOnBackground(console.screen(), 1, 25, 1, 80, 0).size(), 25u);
    EXPECT_TRUE(platform.ScriptDone());
}

TEST_F(HelpMenuTest, EnterOpensThePageOfTheHighlightedItem) {
    struct Case {
        int downs;
        std::string title;
        int titleColumn;
        std::string firstLine;
        std::string lastLine;
        int lineCount;
    };
    const Case cases[] = {
        {0, "Co je kvizomat", 33, "Kvizomat má 15 otázok. Pravidlá sú rovnake, ako", std::string(31, ' ') + "Cau-ko.",
         7},
        {1, "Ako pracujú zoliky", 31, "Ak si zvolis zolik \"50:50\" zmiznu 2 nahodne vybrane",
         "Pri otazkach 11-15 je vyberanie percent publika iba nahodne!", 20},
        {2, "Ako si upravim vlastneho kvizomata?", 23, "Potrebujes spustit program setup, ktory sa dodava",
         "No a potom je to uz jednoduche ako v inych programoch.", 3},
        {3, "Ako mám pisat vlastne otazky", 26, "Ak chces pisat otazky mal by si mat nastavenu",
         "Potom spust subor otazky.exe a drz sa instrukcii!", 9},
    };
    for (const Case& c : cases) {
        GameRig rig(random);
        rig.context.helpMode = true;
        std::int64_t atMs = 0;
        for (int i = 0; i < c.downs; ++i) {
            rig.platform.At(atMs += 100).Press(Scan::Down);
        }
        rig.platform.At(atMs += 100).Enter();
        rig.platform.At(atMs + 100).Press(kKeyEscape);

        EXPECT_EQ(RunProgram([&] { HelpMenu(rig.context); }).status, 0) << "title=" << c.title;
        const Screen& page = rig.frames.back();
        EXPECT_EQ(page.RowText(1), At(c.titleColumn, c.title)) << "title=" << c.title;
        EXPECT_EQ(page.At(1, 1).attribute.background, 4) << "title=" << c.title;
        EXPECT_EQ(page.RowText(2), c.firstLine) << "title=" << c.title;
        EXPECT_EQ(page.RowText(1 + c.lineCount), c.lastLine) << "title=" << c.title;
        for (int row = 2 + c.lineCount; row <= 25; ++row) {
            EXPECT_EQ(page.RowText(row), "") << "title=" << c.title << " row=" << row;
        }
        // Escape on the page ended the program at once.
        EXPECT_EQ(rig.console.screen().Text(), "") << "title=" << c.title;
    }
}

TEST_F(HelpMenuTest, PageOfOwnQuestionsShowsTheKeyboardCommandsInLightRed) {
    Later().Press(Scan::Up);
    Later().Enter();
    Later().Press(kKeyEscape);
    Run();

    const Screen& page = LastFrame();
    EXPECT_EQ(page.RowText(7), "\" keyb sl \" alebo \" keyb sl,,keybrd2.sys \"");
    EXPECT_EQ(page.RowText(9), "\" keyb us \" alebo \" keyb us,,keybrd2.sys \"");
    for (int row = 2; row <= 10; ++row) {
        const int expected = row == 7 || row == 9 ? 12 : 15;
        EXPECT_EQ(page.At(1, row).attribute.foreground, expected) << "row=" << row;
        EXPECT_EQ(page.At(1, row).attribute.background, 0) << "row=" << row;
    }
}

TEST_F(HelpMenuTest, AnyOtherKeyOnAPageGoesBackToTheMenuWithTheFirstItemHighlighted) {
    struct Case {
        const char* name;
        bool extended;
        std::uint8_t code;
    };
    const Case cases[] = {{"x", false, 'x'}, {"Enter", false, kKeyEnter}, {"Up", true, 72}, {"F1", true, 59}};
    for (const Case& c : cases) {
        GameRig rig(random);
        rig.context.helpMode = true;
        rig.platform.At(100).Press(Scan::Down);
        rig.platform.At(200).Press(Scan::Down);
        rig.platform.At(300).Enter();
        rig.platform.At(400);
        if (c.extended) {
            rig.platform.Press(kKeyExtendedPrefix).Press(c.code);
        } else {
            rig.platform.Press(c.code);
        }
        rig.platform.At(500).Press(kKeyEscape);

        EXPECT_EQ(RunProgram([&] { HelpMenu(rig.context); }).status, 0) << "key=" << c.name;
        ASSERT_GE(rig.frames.size(), 2u) << "key=" << c.name;
        EXPECT_EQ(rig.frames[rig.frames.size() - 2].RowText(1), At(23, "Ako si upravim vlastneho kvizomata?"))
            << "key=" << c.name;
        EXPECT_EQ(rig.frames.back().Text(), Rows(kMenuRows)) << "key=" << c.name;
        EXPECT_EQ(BarRows(rig.frames.back()), std::vector<int>{12}) << "key=" << c.name;
    }
}

// --- The rules screen --------------------------------------------------------

class RulesTest : public GameRigTest {
protected:
    RulesTest() {
        context.settings.sound = kSettingOff;
        context.settings.topRowBackground = 3;
        context.settings.topRowTextColor = 14;
    }
};

TEST_F(RulesTest, RulesScreenInBothForms) {
    struct Case {
        int diacritics;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {4,
         {At(33, "Ako to funguje:"), "Caka ta 15 otazok. Prva za 500 SK. Posledna za 1 000 000!!",
          "Mas dve garantovane hranice: 5000 a 100 000  korun.", "Mas troch zolikov, ktorych mozes pouzit kedykolvek",
          "a za akychkolvek podmienok.", "Kedykolvek mozes hru opustit s nahratou sumou.", "",
          "Toto je verzia 1.9 Pocet otazok: 75", "Mimochodom-Skus si niekedy hru spustit",
          "takto: \" kvizomat.exe /? \" alebo \" kvizomat -? \"", "", "Dufam, ze si pochopil, lebo zaciname.",
          "<Enter> pre Vstup"}},
        {3,
         {At(33, "Ako to funguje:"), "Čaká ťa 15 otázok. Prvá za 500 SK. Posledna za 1 000 000!!",
          "Máš dve garantované hranice: 5000 a 100 000  korún.", "Máš troch žolíkov, ktorých môžeš použiť kedykoľvek",
          "a za akýchkoľvek podmienok.", "Kedykoľvek môžeš hru opustiť s nahratou sumou.", "",
          "Toto je verzia 1.9 Počet otázok: 75", "Mimochodom-Skús si niekedy hru spustiť",
          "takto: \" kvizomat.exe /? \" alebo \" kvizomat -? \"", "", "Dúfam, že si pochopil, lebo začíname.",
          "<Enter> pre Vstup"}},
    };
    for (const Case& c : cases) {
        GameRig rig(random);
        rig.context.settings.diacritics = static_cast<std::int16_t>(c.diacritics);
        rig.context.settings.sound = kSettingOff;
        rig.platform.At(1000).Enter();

        HowItWorks(rig.context);
        EXPECT_EQ(rig.frames.back().Text(), Rows(c.rows)) << "diacritics=" << c.diacritics;
    }
}

TEST_F(RulesTest, LineNineShowsTheTwoHelpCommandsInLightRed) {
    Later().Enter();
    HowItWorks(context);
    const Screen& screen = LastFrame();
    struct Piece {
        int fromColumn;
        int toColumn;
        int color;
    };
    // "takto: " | '" kvizomat.exe /? "' | " alebo " | '" kvizomat -? "'
    const Piece pieces[] = {{1, 7, 7}, {8, 26, 12}, {27, 33, 7}, {34, 48, 12}};
    for (const Piece& piece : pieces) {
        for (int column = piece.fromColumn; column <= piece.toColumn; ++column) {
            EXPECT_EQ(screen.At(column, 10).attribute, (Attribute{static_cast<std::uint8_t>(piece.color), 0, false}))
                << "column=" << column;
        }
    }
    for (const int row : {2, 9, 12, 13}) {
        EXPECT_EQ(screen.At(1, row).attribute, (Attribute{7, 0, false})) << "row=" << row;
    }
    EXPECT_EQ(screen.At(1, 1).attribute.background, 3);
    EXPECT_EQ(screen.At(33, 1).attribute.foreground, 14);
}

TEST_F(RulesTest, UnlimitedModeShowsTheNoticeInsteadOfTheRules) {
    struct Case {
        int diacritics;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {4,
         {At(33, "Ako to funguje:"), "Aktivoval si kod.", "Teraz mas nekonecne mnozstvo zolikov!", "Tak ich vyuzi!",
          "Poznamka: Ak sa stanes Kvizomatom zapis sa konat nebude!", "<Enter> pre Vstup"}},
        {3,
         {At(33, "Ako to funguje:"), "Aktivoval si kod.", "Teraz máš nekonečné množstvo žolíkov!", "Tak ich využi!",
          "Poznámka: Ak sa staneš Kvizomatom zápis sa konať nebude!", "<Enter> pre Vstup"}},
    };
    for (const Case& c : cases) {
        GameRig rig(random);
        rig.context.settings.diacritics = static_cast<std::int16_t>(c.diacritics);
        rig.context.state.unlimitedLifelines = true;
        rig.platform.At(1000).Enter();

        HowItWorks(rig.context);
        EXPECT_EQ(rig.frames.back().Text(), Rows(c.rows)) << "diacritics=" << c.diacritics;
        EXPECT_EQ(rig.frames.back().At(1, 3).attribute.foreground, 7) << "diacritics=" << c.diacritics;
    }
}

TEST_F(RulesTest, PromptSlidesInThenAnyWholeKeyContinues) {
    struct Case {
        int sound;
        std::size_t clicks;
    };
    const Case cases[] = {{4, 0}, {3, 17}};
    for (const Case& c : cases) {
        GameRig rig(random);
        rig.context.settings.sound = static_cast<std::int16_t>(c.sound);
        std::vector<std::int64_t> waits;
        rig.platform.OnPresent([&](const Screen&, std::int64_t nowMs) { waits.push_back(nowMs); });
        rig.platform.At(5000).Press(Scan::Down);

        HowItWorks(rig.context);
        // "<Enter> pre Vstup" is 17 characters at 15 ms each; then the key read.
        ASSERT_FALSE(waits.empty()) << "sound=" << c.sound;
        EXPECT_EQ(waits.back(), 17 * 15) << "sound=" << c.sound;
        EXPECT_EQ(rig.platform.NowMs(), 5000) << "sound=" << c.sound;
        EXPECT_EQ(rig.platform.Tones().size(), c.clicks) << "sound=" << c.sound;
        // Both codes of the arrow were taken: nothing is left for the next screen.
        EXPECT_FALSE(rig.console.KeyPressed()) << "sound=" << c.sound;
        EXPECT_EQ(rig.console.screen().RowText(13), "<Enter> pre Vstup") << "sound=" << c.sound;
    }
}

}  // namespace
}  // namespace kvizomat::game
