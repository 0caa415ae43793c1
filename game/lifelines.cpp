// The F1 handler: the refusal, the menu and the dispatch. In the unlimited
// mode every question offers all three lifelines again.
#include "game/lifelines.h"

#include <string>

#include "common/text.h"
#include "game/audience.h"
#include "game/fifty_fifty.h"
#include "game/lifeline_menu.h"
#include "game/phone_friend.h"

namespace kvizomat::game {
namespace {

using namespace kvizomat::literals;

constexpr DualText kMenuPrompt{"Aký žolík si vyberieš?"_cp, "Aky zolik si vyberies?"};
constexpr DualText kNoLifelineLeft{"Ty už žolík použiť nemôžeš! <ENTER>"_cp, "Ty uz zolik pouzit nemozes! <ENTER>"};

constexpr int kMenuAreaWidth = 46;
constexpr int kPromptColumn = 15;
constexpr int kPromptRow = 13;

void BlankRows(GameContext& context, int firstRow, int lastRow) {
    const std::string blanks(kMenuAreaWidth, ' ');
    for (int row = firstRow; row <= lastRow; ++row) {
        context.console.MoveCursor(1, row);
        context.console.Write(blanks);
    }
}

void RunLifeline(GameContext& context, Lifeline lifeline) {
    switch (lifeline) {
    case Lifeline::FiftyFifty: FiftyFifty(context); break;
    case Lifeline::PhoneFriend: PhoneFriend(context); break;
    case Lifeline::Audience: AskAudience(context); break;
    case Lifeline::None: break;
    }
}

}  // namespace

void ShowTitleUntilEnter(GameContext& context, DualText message) {
    DrawTitleRow(context, PickText(context, message), 1);
    context.console.MoveCursor(kPromptColumn, kPromptRow);
    do {
        context.state.lastKey = context.console.ReadKeyStroke();
    } while (!context.state.lastKey.Is(kKeyEnter));
}

void ChooseLifeline(GameContext& context) {
    GameState& state = context.state;
    if (state.unlimitedLifelines) {
        state.lifelinesUsed = state.questionLifelinesUsed;
    }
    if (state.lifelinesUsed == kAllLifelinesUsed) {
        ShowTitleUntilEnter(context, kNoLifelineLeft);
    } else {
        DrawTitleRow(context, PickText(context, kMenuPrompt), 1);
        BlankRows(context, kMenuFirstRow, 20);
        const int menuState = state.lifelinesUsed;
        const int chosenRow = LifelineMenu(context, menuState);
        context.console.SetBackground(0);
        BlankRows(context, 14, 20);
        RunLifeline(context, DispatchedLifeline(menuState, chosenRow));
    }
    DrawTitleRow(context, context.settings.topRowText, 1);
    context.console.MoveCursor(kPromptColumn, kPromptRow);
}

}  // namespace kvizomat::game
