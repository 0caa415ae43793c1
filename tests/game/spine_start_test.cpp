// The start of a game: the command line, the settings file, the password
// gate and the name prompt, up to the first level.
#include <gtest/gtest.h>

#include "common/console/text.h"
#include "common/data/password.h"
#include "game/game.h"
#include "tests/game/spine_fixture.h"

namespace kvizomat::game {
namespace {

using namespace kvizomat::testing;
using namespace kvizomat::literals;

TEST(StartModeTest, OnlyTheFirstArgumentCountsAndOnlyExactly) {
    struct Case {
        std::vector<std::string> arguments;
        StartMode mode;
    };
    const Case cases[] = {
        {{}, StartMode::Normal},
        {{"/?"}, StartMode::Help},
        {{"-?"}, StartMode::Help},
        {{"/prsty"}, StartMode::FastestFinger},
        {{"-prsty"}, StartMode::FastestFinger},
        {{"/bobrik"}, StartMode::UnlimitedLifelines},
        {{"-bobrik"}, StartMode::UnlimitedLifelines},
        {{"/PRSTY"}, StartMode::Normal},
        {{"-Bobrik"}, StartMode::Normal},
        {{"/prsty "}, StartMode::Normal},
        {{"prsty"}, StartMode::Normal},
        {{"/?x"}, StartMode::Normal},
        {{"?"}, StartMode::Normal},
        {{""}, StartMode::Normal},
        {{"x", "/?"}, StartMode::Normal},
        {{"/bobrik", "/?"}, StartMode::UnlimitedLifelines},
        {{"-?", "-prsty"}, StartMode::Help},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& argument : c.arguments) {
            shown += "[" + argument + "]";
        }
        EXPECT_EQ(StartModeOf(c.arguments), c.mode) << "arguments=" << shown;
    }
}

// --- The settings file -------------------------------------------------------

TEST_F(SpineTest, MissingSettingsFileEndsWithStatusTwoBeforeAnythingIsShown) {
    struct Case {
        std::vector<std::string> arguments;
    };
    const Case cases[] = {{{}}, {{"/prsty"}}, {{"-bobrik"}}, {{"/PRSTY"}}};
    for (const Case& c : cases) {
        const std::string shown = c.arguments.empty() ? "none" : c.arguments.front();
        FakePlatform fresh;
        Console freshConsole(fresh);
        ScriptedRandom freshRandom({0, 0});
        bool anythingShown = false;
        fresh.OnPresent([&](const Screen& screen, std::int64_t) { anythingShown |= !screen.Text().empty(); });
        fresh.Type("dcab\r");

        const ProgramOutcome outcome = RunProgram([&] { RunKvizomat(freshConsole, freshRandom, c.arguments); });
        EXPECT_EQ(outcome.status, 2) << "arguments=" << shown;
        EXPECT_NE(outcome.errorLine.find("kvizomat.cfg"), std::string::npos) << "arguments=" << shown;
        EXPECT_FALSE(anythingShown) << "arguments=" << shown;
        EXPECT_EQ(freshConsole.screen().Text(), "") << "arguments=" << shown;
        EXPECT_EQ(fresh.NowMs(), 0) << "arguments=" << shown;
        EXPECT_TRUE(freshConsole.KeyPressed()) << "arguments=" << shown;
    }
}

TEST_F(SpineTest, HelpModeNeedsNoSettingsAndNeverReachesTheGate) {
    struct Case {
        const char* argument;
        bool settingsFile;
    };
    const Case cases[] = {{"/?", false}, {"-?", false}, {"/?", true}, {"-?", true}};
    for (const Case& c : cases) {
        std::filesystem::remove(kSettingsFileName);
        if (c.settingsFile) {
            WriteSettings({{'_', std::string(kFillerPasswordSec)}});
        }
        FakePlatform fresh;
        Console freshConsole(fresh);
        std::vector<std::string> titles;
        fresh.OnPresent([&](const Screen& screen, std::int64_t) { titles.push_back(screen.RowText(1)); });
        fresh.At(100).Press(kKeyEscape);

        const ProgramOutcome outcome = RunProgram([&] { RunKvizomat(freshConsole, random, {c.argument}); });
        EXPECT_EQ(outcome.status, 0) << "argument=" << c.argument << " file=" << c.settingsFile;
        ASSERT_EQ(titles.size(), 1u) << "argument=" << c.argument;
        EXPECT_EQ(titles.front(), At(32, "Pomáham ako viem!")) << "argument=" << c.argument;
    }
}

TEST_F(SpineTest, HelpModeDrawsEveryTitleWhiteOnRedWhateverTheSettings) {
    struct Case {
        const char* argument;
    };
    const Case cases[] = {{"/?"}, {"-?"}};
    WriteSettings({{'"', "2"}, {'#', "0"}});
    for (const Case& c : cases) {
        FakePlatform fresh;
        Console freshConsole(fresh);
        std::vector<Screen> seen;
        fresh.OnPresent([&](const Screen& screen, std::int64_t) { seen.push_back(screen); });
        // The menu, the first page, the menu again, then Esc.
        fresh.At(100).Enter();
        fresh.At(200).Press('x');
        fresh.At(300).Press(kKeyEscape);

        const ProgramOutcome outcome = RunProgram([&] { RunKvizomat(freshConsole, random, {c.argument}); });
        EXPECT_EQ(outcome.status, 0) << "argument=" << c.argument;
        ASSERT_EQ(seen.size(), 3u) << "argument=" << c.argument;
        const int titleColumns[] = {32, 33, 32};
        for (std::size_t i = 0; i < seen.size(); ++i) {
            for (int column = 1; column <= 80; ++column) {
                EXPECT_EQ(seen[i].At(column, 1).attribute.background, 4)
                    << "argument=" << c.argument << " screen=" << i << " column=" << column;
            }
            EXPECT_EQ(seen[i].At(titleColumns[i], 1).attribute, (Attribute{15, 4, false}))
                << "argument=" << c.argument << " screen=" << i;
        }
        EXPECT_EQ(seen[1].RowText(1), At(33, "Co je kvizomat")) << "argument=" << c.argument;
    }
}

TEST_F(SpineTest, SettingsReachTheKitAndTheFirstLevel) {
    WriteSettings({{'"', "6"}, {'#', "0"}, {'<', "3"}, {'>', "4"}, {'$', "Moj kviz"}});
    Later().Type("Jano").Enter();
    Later().Enter();
    Later().Press(Scan::Down).Enter();
    ASSERT_EQ(Run(StartMode::Normal).status, 0);

    // The name prompt's title in the file's colours, black text included.
    const Screen* prompt = nullptr;
    for (const Screen& frame : frames) {
        if (frame.RowText(1) == At(31, "Ahoj ja som Bubor.")) {
            prompt = &frame;
            break;
        }
    }
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->At(1, 1).attribute.background, 6);
    EXPECT_EQ(prompt->At(31, 1).attribute, (Attribute{0, 6, false}));
    // The rules in the form with diacritics, which the file chose.
    EXPECT_TRUE(EverShownAsTitle("Ako to funguje:"));
    bool accentedRules = false;
    for (const Screen& frame : frames) {
        accentedRules |= frame.RowText(2) == "Čaká ťa 15 otázok. Prvá za 500 SK. Posledna za 1 000 000!!";
    }
    EXPECT_TRUE(accentedRules);
    ASSERT_EQ(levelCalls.size(), 1u);
    EXPECT_EQ(levelCalls[0].settings.topRowText, "Moj kviz");
    EXPECT_EQ(levelCalls[0].settings.diacritics, kSettingOn);
    EXPECT_EQ(levelCalls[0].settings.sound, kSettingOff);
}

// The terminal's own lines (its size notice) follow the diacritics setting:
// the game tells the platform once it has read the file.
TEST_F(SpineTest, DiacriticsSettingReachesThePlatform) {
    const struct {
        const char* setting;
        bool plain;
    } cases[] = {{"3", false}, {"4", true}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.setting);
        WriteSettings({{'<', each.setting}});
        Later().Type("Jano").Enter();
        Later().Enter();
        Later().Press(Scan::Down).Enter();
        ASSERT_EQ(Run(StartMode::Normal).status, 0);
        EXPECT_EQ(platform.PlainLetters(), std::optional<bool>(each.plain));
    }
}

// --- The password gate -------------------------------------------------------

class PasswordGateTest : public SpineTest {
protected:
    void SetUp() override {
        SpineTest::SetUp();
        WriteSettings({{'_', std::string(kFillerPasswordSec)}});
    }

    // Whether any frame showed the text anywhere.
    bool EverShown(std::string_view text) const {
        for (const Screen& frame : frames) {
            if (frame.Text().find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(PasswordGateTest, ThreeAttemptsTheThirdWrongOneEndsTheProgram) {
    struct Case {
        std::vector<std::string> attempts;
        bool admitted;
    };
    const Case cases[] = {
        {{"sec"}, true},
        {{"SEC", "sec"}, true},
        {{"wrong", "se", "sec"}, true},
        {{"wrong", "secret", "Sec"}, false},
        {{"", "sec ", " sec"}, false},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        GameRig rig(random);
        std::int64_t atMs = 0;
        for (const std::string& attempt : c.attempts) {
            rig.platform.At(atMs += 5000).Type(attempt).Enter();
        }
        rig.platform.At(atMs += 5000).Type("Jano").Enter();
        rig.platform.At(atMs += 5000).Enter();
        rig.platform.At(atMs + 5000).Press(Scan::Down).Enter();

        const ProgramOutcome outcome = RunProgram([&] { RunMainLoop(rig.context, StartMode::Normal, steps); });
        const std::string label = c.attempts.back();
        EXPECT_EQ(outcome.status, 0) << "last=" << label;
        EXPECT_EQ(levelCalls.size(), c.admitted ? 1u : 0u) << "last=" << label;
        bool namePromptShown = false;
        for (const Screen& screen : rig.frames) {
            namePromptShown |= screen.RowText(1).find("Ahoj ja som Bubor.") != std::string::npos;
            // No typed text of any attempt ever reaches the screen.
            for (const std::string& attempt : c.attempts) {
                if (attempt.size() >= 3) {
                    EXPECT_EQ(screen.Text().find(attempt), std::string::npos) << "last=" << label;
                }
            }
            EXPECT_EQ(screen.Text().find("sec"), std::string::npos) << "last=" << label;
        }
        EXPECT_EQ(namePromptShown, c.admitted) << "last=" << label;
        if (!c.admitted) {
            EXPECT_EQ(rig.console.screen().Text(), "") << "last=" << label;
            // Three pauses of 1000 ms, each right after its attempt's Enter.
            std::vector<DelayEvent> expected;
            for (std::int64_t attempt = 1; attempt <= 3; ++attempt) {
                expected.push_back({attempt * 5000, 1000});
            }
            EXPECT_EQ(rig.platform.Delays(), expected) << "last=" << label;
        }
    }
}

TEST_F(PasswordGateTest, WrongPasswordShowsTheMessageForOneSecondAndAsksAgainOverTheOldPrompt) {
    platform.At(100).Type("abcd");
    platform.At(200).Enter();
    platform.At(2000).Type("xy");
    platform.At(2100).Enter();
    platform.At(4000).Type("sec").Enter();
    platform.At(5000).Type("Jano").Enter();
    platform.At(6000).Enter();
    platform.At(7000).Press(Scan::Down).Enter();
    ASSERT_EQ(Run(StartMode::Normal).status, 0);

    // Waiting for the Enter of the first attempt: the hidden input moved the
    // cursor over four blanks after the prompt.
    const Screen& typing = frames[1];
    EXPECT_EQ(typing.RowText(1), At(32, "Potrebujem heslo!"));
    EXPECT_EQ(typing.RowText(3), "Heslo:");
    EXPECT_EQ(typing.CursorColumn(), 11);
    EXPECT_EQ(typing.CursorRow(), 3);
    EXPECT_EQ(typing.At(1, 3).attribute, (Attribute{15, 0, false}));

    // The pause after it: the message in light red on row 4.
    const Screen& message = frames[2];
    EXPECT_EQ(message.RowText(4), "Heslo neplatne!");
    EXPECT_EQ(message.At(1, 4).attribute.foreground, 12);
    EXPECT_EQ(platform.Delays().front(), (DelayEvent{200, 1000}));

    // The second attempt: rows 4 and 5 cleared, the prompt again on row 3,
    // whose earlier blanks were not cleared.
    ASSERT_EQ(frameTimesMs[3], 1200);
    const Screen& again = frames[3];
    EXPECT_EQ(again.RowText(4), "");
    EXPECT_EQ(again.RowText(3), "Heslo:");
    EXPECT_EQ(again.CursorColumn(), 7);
    // One pause per wrong attempt, and no other pause that long.
    std::vector<DelayEvent> longPauses;
    for (const DelayEvent& delay : platform.Delays()) {
        if (delay.durationMs >= 100) {
            longPauses.push_back(delay);
        }
    }
    EXPECT_EQ(longPauses, (std::vector<DelayEvent>{{200, 1000}, {2100, 1000}}));
    ASSERT_EQ(levelCalls.size(), 1u);
    EXPECT_EQ(levelCalls[0].state.playerName, "Jano");
}

TEST_F(PasswordGateTest, GateAndNamePromptWriteInWhiteWhateverTheTitleColour) {
    WriteSettings({{'_', std::string(kFillerPasswordSec)}, {'"', "2"}, {'#', "14"}});
    platform.At(100).Type("abc");
    platform.At(200).Enter();
    platform.At(2000).Type("sec").Enter();
    platform.At(3000).Type("Jano");
    platform.At(3100).Enter();
    platform.At(4000).Enter();
    platform.At(5000).Press(Scan::Down).Enter();
    ASSERT_EQ(Run(StartMode::Normal).status, 0);

    struct Case {
        std::int64_t atMs;  // a wait of the screen
        std::vector<std::string> rows;
        int promptLength;
        int typedFrom;
        int typedTo;
        int typedColor;
    };
    const Case cases[] = {
        // The hidden password: black blanks after the prompt.
        {100, {At(32, "Potrebujem heslo!"), "", "Heslo:"}, 6, 7, 9, 0},
        // The name as typed, in white.
        {3000, {At(31, "Ahoj ja som Bubor."), "", "A ty:Jano"}, 5, 6, 9, 15},
    };
    for (const Case& c : cases) {
        const Screen* shown = nullptr;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            if (frameTimesMs[i] == c.atMs) {
                shown = &frames[i];
            }
        }
        ASSERT_NE(shown, nullptr) << "atMs=" << c.atMs;
        EXPECT_EQ(shown->Text(), Rows(c.rows)) << "atMs=" << c.atMs;
        EXPECT_EQ(shown->At(1, 1).attribute.background, 2) << "atMs=" << c.atMs;
        for (int column = 1; column <= c.promptLength; ++column) {
            EXPECT_EQ(shown->At(column, 3).attribute, (Attribute{15, 0, false}))
                << "atMs=" << c.atMs << " column=" << column;
        }
        for (int column = c.typedFrom; column <= c.typedTo; ++column) {
            EXPECT_EQ(shown->At(column, 3).attribute.foreground, c.typedColor)
                << "atMs=" << c.atMs << " column=" << column;
        }
    }
}

TEST_F(PasswordGateTest, PasswordTypedDuringTheWrongPasswordPauseIsTakenByTheNextAttempt) {
    platform.At(100).Type("abc").Enter();
    platform.At(600).Type("sec").Enter();  // while "Heslo neplatne!" stands
    platform.At(5000).Type("Jano").Enter();
    platform.At(6000).Enter();
    platform.At(7000).Press(Scan::Down).Enter();
    ASSERT_EQ(Run(StartMode::Normal).status, 0);
    EXPECT_EQ(platform.Delays().front(), (DelayEvent{100, 1000}));
    ASSERT_EQ(levelCalls.size(), 1u);
    // The gate opened at once after the pause: the name prompt waited from 1100 ms.
    bool namePromptAt1100 = false;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        namePromptAt1100 |= frameTimesMs[i] == 1100 && frames[i].RowText(3) == "A ty:";
    }
    EXPECT_TRUE(namePromptAt1100);
}

TEST_F(PasswordGateTest, StoredPasswordFromTheSettingsProgramOpensTheGate) {
    WriteSettings({{'_', EncodePassword("Tajné"_cp)}});
    Later().Type("tajné").Enter();
    Later().Type("Tajné").Enter();
    Later().Type("Jano").Enter();
    Later().Enter();
    Later().Press(Scan::Down).Enter();
    ASSERT_EQ(Run(StartMode::Normal).status, 0);
    EXPECT_EQ(platform.Delays().front().durationMs, 1000);
    EXPECT_EQ(levelCalls.size(), 1u);
}

TEST_F(SpineTest, NoPasswordMeansNoGate) {
    WriteSettings({{'_', "0"}});
    Later().Type("Jano").Enter();
    Later().Enter();
    Later().Press(Scan::Down).Enter();
    ASSERT_EQ(Run(StartMode::Normal).status, 0);
    EXPECT_FALSE(EverShownAsTitle("Potrebujem heslo!"));
    EXPECT_EQ(levelCalls.size(), 1u);
}

// --- The name prompt ---------------------------------------------------------

TEST_F(SpineTest, EmptyNameIsAskedAgainInPlaceWithoutAMessage) {
    WriteSettings();
    Later().Enter();
    Later().Enter();
    Later().Type("Jožko").Enter();
    Later().Enter();
    Later().Press(Scan::Down).Enter();
    ASSERT_EQ(Run(StartMode::Normal).status, 0);

    for (int attempt = 0; attempt < 3; ++attempt) {
        const Screen& asking = frames[static_cast<std::size_t>(attempt)];
        EXPECT_EQ(asking.Text(), Rows({At(31, "Ahoj ja som Bubor."), "", "A ty:"})) << "attempt=" << attempt;
        EXPECT_EQ(asking.CursorColumn(), 6) << "attempt=" << attempt;
        EXPECT_EQ(asking.CursorRow(), 3) << "attempt=" << attempt;
        EXPECT_EQ(asking.At(1, 3).attribute.foreground, 15) << "attempt=" << attempt;
    }
    ASSERT_EQ(levelCalls.size(), 1u);
    EXPECT_EQ(levelCalls[0].state.playerName, "Jožko"_cp);
}

TEST_F(SpineTest, NameTakesAtMostTwoHundredFiftyFiveCharacters) {
    WriteSettings();
    Later().Type(std::string(300, 'n')).Enter();
    Later().Enter();
    Later().Press(Scan::Down).Enter();
    ASSERT_EQ(Run(StartMode::Normal).status, 0);
    ASSERT_EQ(levelCalls.size(), 1u);
    EXPECT_EQ(levelCalls[0].state.playerName, std::string(255, 'n'));
}

TEST_F(SpineTest, GreetingAfterTheOrderingGameIsGoneOnceTheSettingsAreRead) {
    struct Case {
        std::string password;
        std::vector<std::string> firstPrompt;
    };
    const Case cases[] = {
        {"0", {At(31, "Ahoj ja som Bubor."), "", "A ty:"}},
        {std::string(kFillerPasswordSec), {At(32, "Potrebujem heslo!"), "", "Heslo:"}},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        WriteSettings({{'_', c.password}});
        GameRig rig({0, 0});
        rig.platform.At(10'000).Enter();
        rig.platform.At(20'000).Type("dcab");
        if (c.password != "0") {
            rig.platform.At(30'000).Type("sec").Enter();
        }
        rig.platform.At(40'000).Type("Jano").Enter();
        rig.platform.At(50'000).Enter();
        rig.platform.At(60'000).Press(Scan::Down).Enter();

        ASSERT_EQ(RunProgram([&] { RunMainLoop(rig.context, StartMode::FastestFinger, steps); }).status, 0)
            << "password=" << c.password;
        // The first screen after the "Loading" pause.
        std::size_t loading = 0;
        while (loading < rig.frames.size() && !rig.frames[loading].RowText(2).starts_with("Loading")) {
            ++loading;
        }
        ASSERT_LT(loading + 1, rig.frames.size()) << "password=" << c.password;
        EXPECT_EQ(rig.frames[loading + 1].Text(), Rows(c.firstPrompt)) << "password=" << c.password;
        EXPECT_EQ(levelCalls.size(), 1u) << "password=" << c.password;
    }
}

TEST_F(SpineTest, UpperCasePrstyStartsANormalGame) {
    WriteSettings();
    Later().Type("Jano").Enter();
    Later().Enter();
    Later().Press(Scan::Down).Enter();
    ASSERT_EQ(Run(StartModeOf({"/PRSTY"})).status, 0);
    EXPECT_EQ(frames.front().RowText(1), At(31, "Ahoj ja som Bubor."));
    EXPECT_TRUE(random.Seeds().empty());
    ASSERT_EQ(levelCalls.size(), 1u);
    EXPECT_FALSE(levelCalls[0].state.unlimitedLifelines);
}

TEST_F(SpineTest, BobrikShowsTheUnlimitedNoticeAndSetsTheMode) {
    struct Case {
        std::string argument;
        bool unlimited;
    };
    const Case cases[] = {{"-bobrik", true}, {"/bobrik", true}, {"/BOBRIK", false}, {"", false}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        WriteSettings();
        GameRig rig(random);
        std::vector<std::string> secondRows;
        rig.platform.OnPresent([&](const Screen& screen, std::int64_t) { secondRows.push_back(screen.RowText(2)); });
        rig.platform.At(100).Type("Jano").Enter();
        rig.platform.At(200).Enter();
        rig.platform.At(300).Press(Scan::Down).Enter();

        const ProgramOutcome outcome = RunProgram([&] { RunMainLoop(rig.context, StartModeOf({c.argument}), steps); });
        EXPECT_EQ(outcome.status, 0) << "argument=" << c.argument;
        const std::string firstLine =
            c.unlimited ? "Aktivoval si kod." : "Caka ta 15 otazok. Prva za 500 SK. Posledna za 1 000 000!!";
        EXPECT_NE(std::find(secondRows.begin(), secondRows.end(), firstLine), secondRows.end())
            << "argument=" << c.argument;
        ASSERT_EQ(levelCalls.size(), 1u) << "argument=" << c.argument;
        EXPECT_EQ(levelCalls[0].state.unlimitedLifelines, c.unlimited) << "argument=" << c.argument;
    }
}

}  // namespace
}  // namespace kvizomat::game
