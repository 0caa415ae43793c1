// The F1 handler: the refusal, the menu and the dispatch. In the unlimited
// mode every question offers all three lifelines again.
#include "game/lifelines.h"

#include <string>

#include "common/console/colors.h"
#include "common/console/text.h"
#include "game/audience.h"
#include "game/fifty_fifty.h"
#include "game/lifeline_menu.h"
#include "game/options.h"
#include "game/phone_friend.h"

namespace kvizomat::game {
namespace {

using namespace kvizomat::literals;

constexpr DualText kMenuPrompt{"Aký žolík si vyberieš?"_cp, "Aky zolik si vyberies?"};
constexpr DualText kNoLifelineLeft{"Ty už žolík použiť nemôžeš! <ENTER>"_cp, "Ty uz zolik pouzit nemozes! <ENTER>"};

constexpr int kMenuAreaWidth = 46;

void BlankRows(GameContext& context, int firstRow, int lastRow) {
    const std::string blanks(kMenuAreaWidth, ' ');
    for (int row = firstRow; row <= lastRow; ++row) {
        context.console.MoveCursor(1, row);
        context.console.Write(blanks);
    }
}

// Only the fifty-fifty reads the answer; after the others it is still open.
AnswerOutcome RunLifeline(GameContext& context, Lifeline lifeline) {
    switch (lifeline) {
    case Lifeline::FiftyFifty: return FiftyFifty(context);
    case Lifeline::PhoneFriend: PhoneFriend(context); break;
    case Lifeline::Audience: AskAudience(context); break;
    case Lifeline::None: break;
    }
    return AnswerOutcome::Open;
}

}  // namespace

AnswerOutcome ChooseLifeline(GameContext& context) {
    GameState& state = context.state;
    if (state.unlimitedLifelines) {
        state.lifelinesUsed = state.questionLifelinesUsed;
    }
    AnswerOutcome outcome = AnswerOutcome::Open;
    if (state.lifelinesUsed == kAllLifelinesUsed) {
        ShowTitleUntilEnter(context, kNoLifelineLeft);
    } else {
        DrawTitleRow(context, PickText(context, kMenuPrompt), 1);
        BlankRows(context, kMenuFirstRow, 20);
        const int menuState = state.lifelinesUsed;
        const int chosenRow = LifelineMenu(context, menuState);
        context.console.SetBackground(kBlack);
        BlankRows(context, 14, 20);
        outcome = RunLifeline(context, DispatchedLifeline(menuState, chosenRow));
    }
    DrawTitleRow(context, context.settings.topRowText, 1);
    MoveToAnswerPrompt(context);
    return outcome;
}

}  // namespace kvizomat::game
