// The rules screen and the help mode.
#include "game/help_screens.h"

#include "common/console/colors.h"
#include "common/console/program_end.h"
#include "game/bar_menu.h"
#include "game/help_texts.h"
#include "game/kit.h"

namespace kvizomat::game {
namespace {

using namespace help_texts;

void WriteLines(GameContext& context, std::span<const DualText> lines) {
    for (const DualText& line : lines) {
        context.console.WriteLine(PickText(context, line));
    }
}

void WriteRules(GameContext& context) {
    Console& console = context.console;
    WriteLines(context, kRulesOpening);
    for (const ColouredPiece& piece : kRulesHelpLine) {
        console.SetTextColor(piece.color);
        console.Write(piece.text);
    }
    console.SetTextColor(kRulesColor);
    console.WriteLine();
    WriteLines(context, kRulesClosing);
}

// Esc on the menu or on a page: the help mode ends here.
[[noreturn]] void LeaveHelp(GameContext& context) {
    context.console.SetBackground(kBlack);
    context.console.ClearScreen();
    EndProgram(0);
}

constexpr BarMenu kHelpMenu{kHelpItems, kHelpFirstItemRow, ItemPlacement::Centred, kHelpBarBackground, kHelpTextColor};

void ShowPage(GameContext& context, const HelpPage& page) {
    Console& console = context.console;
    console.SetBackground(kBlack);
    console.ClearScreen();
    DrawTitleRow(context, page.title, 1);
    console.MoveCursor(1, 2);
    for (const PageLine& line : page.lines) {
        console.SetTextColor(line.color);
        console.WriteLine(line.text);
    }
    if (console.ReadKeyStroke().Is(kKeyEscape)) {
        LeaveHelp(context);
    }
}

// The menu until Enter; the page it opens.
const HelpPage& ChoosePage(GameContext& context) {
    Console& console = context.console;
    console.ClearScreen();
    DrawTitleRow(context, kHelpTitle, 1);
    int selected = 0;
    DrawBarMenu(context, kHelpMenu, selected);
    for (;;) {
        const KeyStroke key = console.ReadKeyStroke();
        if (key.Is(kKeyEscape)) {
            LeaveHelp(context);
        }
        if (key.Is(kKeyEnter)) {
            return kHelpPages[static_cast<std::size_t>(selected)];
        }
        const int moved = MoveBar(kHelpMenu, selected, key);
        if (moved != selected) {
            DrawBarItem(context, kHelpMenu, selected, Highlight::Off);
            DrawBarItem(context, kHelpMenu, moved, Highlight::On);
            selected = moved;
        }
    }
}

}  // namespace

void HowItWorks(GameContext& context) {
    Console& console = context.console;
    console.SetBackground(kBlack);
    console.ClearScreen();
    DrawTitleRow(context, kRulesTitle, 1);
    console.SetTextColor(kRulesColor);
    console.MoveCursor(1, 2);
    if (context.state.unlimitedLifelines) {
        WriteLines(context, kUnlimitedNotice);
    } else {
        WriteRules(context);
    }
    SlideInText(context, kEnterPrompt, 1);
    // A whole key, so that an arrow leaves no second code for the next screen.
    console.ReadKeyStroke();
}

void HelpMenu(GameContext& context) {
    for (;;) {
        ShowPage(context, ChoosePage(context));
    }
}

}  // namespace kvizomat::game
