// The password gate, the name prompt, the "Loading" pause and the replay
// question.
#include "game/start_up.h"

#include <array>
#include <string_view>

#include "common/console/colors.h"
#include "common/console/program_end.h"
#include "common/data/levels.h"
#include "common/data/password.h"
#include "game/bar_menu.h"
#include "game/kit.h"

namespace kvizomat::game {
namespace {

constexpr int kPasswordAttempts = 3;
constexpr int kWrongPasswordPauseMs = 1000;
constexpr int kPromptRow = 3;
constexpr int kNameColumn = 6;

constexpr int kMostLoadingGroups = 9;
constexpr int kMostDotsPerGroup = 4;
constexpr int kDotMs = 100;
constexpr int kLoadingEndMs = 300;

constexpr std::array<std::string_view, 2> kReplayItems = {"  Ano  ", "  Nie  "};
constexpr int kReplayFirstRow = 3;
constexpr int kReplayBarBackground = kBlue;

void ClearRows(Console& console, int fromRow, int toRow) {
    for (int row = fromRow; row <= toRow; ++row) {
        console.MoveCursor(1, row);
        console.ClearToEndOfRow();
    }
}

[[noreturn]] void EndWithClearScreen(Console& console) {
    console.SetBackground(kBlack);
    console.ClearScreen();
    EndProgram(0);
}

}  // namespace

void PasswordGate(GameContext& context) {
    Console& console = context.console;
    DrawTitleRow(context, "Potrebujem heslo!", 1);
    for (int attempts = 0;;) {
        console.SetTextColor(kWhite);
        ClearRows(console, 4, 5);
        console.MoveCursor(1, kPromptRow);
        console.Write("Heslo:");
        // Black as well as hidden: a blank stands for each typed character,
        // so no selection, copy or capture of the terminal shows the secret.
        console.SetTextColor(kBlack);
        std::string typed = console.ReadLine(Echo::Hidden);
        const bool accepted = VerifyPassword(typed, context.settings.password);
        WipeSecret(typed);
        if (accepted) {
            return;
        }
        ++attempts;
        console.SetTextColor(kLightRed);
        console.MoveCursor(1, 4);
        console.Write("Heslo neplatne!");
        console.Delay(kWrongPasswordPauseMs);
        if (attempts == kPasswordAttempts) {
            console.ClearScreen();
            EndProgram(0);
        }
    }
}

void NamePrompt(GameContext& context) {
    Console& console = context.console;
    DrawTitleRow(context, "Ahoj ja som Bubor.", 1);
    console.SetTextColor(kWhite);
    ClearRows(console, 3, 5);
    console.MoveCursor(1, kPromptRow);
    console.Write("A ty:");
    std::string name;
    while (name.empty()) {
        console.MoveCursor(kNameColumn, kPromptRow);
        name = console.ReadLine(Echo::Visible, kMaxLineLength);
    }
    context.state.playerName = std::move(name);
}

void LoadingPause(GameContext& context) {
    Console& console = context.console;
    console.MoveCursor(1, console.CursorRow() + 1);
    console.Write("Loading");
    ReseedRandom(context);
    const int groups = RandomBelow(context, kMostLoadingGroups + 1);
    for (int group = 0; group < groups; ++group) {
        const int dots = RandomBelow(context, kMostDotsPerGroup + 1);
        console.Write(std::string(static_cast<std::size_t>(dots), '.'));
        console.Delay(dots * kDotMs);
    }
    console.Delay(kLoadingEndMs);
    console.ClearScreen();
    console.SetTextColor(kWhite);
    console.MoveCursor(1, 1);
    console.Write("Ahoj ja som Bubor a ty? ");
    console.MoveCursor(1, 2);
    console.Write("Tvoje meno:");
}

void ReplayQuestion(GameContext& context, int reachedLevel) {
    Console& console = context.console;
    if (reachedLevel >= kLevelCount) {
        console.ClearScreen();
        EndProgram(0);
    }
    console.SetBackground(kBlack);
    console.ClearScreen();
    DrawTitleRow(context, "Hrame odznova?", 1);
    // The items take the text colour the title row leaves set.
    const BarMenu menu{kReplayItems, kReplayFirstRow, ItemPlacement::Column1, kReplayBarBackground,
                       TitleTextColor(context)};
    int selected = 0;
    DrawBarMenu(context, menu, selected);
    for (;;) {
        const KeyStroke key = console.ReadKeyStroke();
        if (key.Is(kKeyEnter)) {
            break;
        }
        const int moved = MoveBar(menu, selected, key);
        if (moved != selected) {
            DrawBarItem(context, menu, selected, Highlight::Off);
            DrawBarItem(context, menu, moved, Highlight::On);
            selected = moved;
        }
    }
    if (selected == 1) {
        EndWithClearScreen(console);
    }
}

}  // namespace kvizomat::game
