// The question's options and prompt, the answer loop and its key reader.
// Every pause blocks and reads no key: keys typed meanwhile wait in the
// buffer, so a player who knows the answer can type it before the prompt.
#include "game/question_screen.h"

#include "common/console/text.h"
#include "game/judging.h"
#include "game/kit.h"
#include "game/lifelines.h"
#include "game/options.h"
#include "game/outcomes.h"

namespace kvizomat::game {
namespace {

using namespace kvizomat::literals;

constexpr int kStepPauseMs = 1000;

constexpr DualText kPrompt{"Tvoja odpoveď:"_cp, "Tvoja odpoved:"};

bool IsLetterKey(KeyStroke key) { return OptionIndexOfKey(key).has_value(); }

bool EndsAnswerRead(KeyStroke key) { return IsLetterKey(key) || key.Is(Scan::F1) || key.Is(kKeyCtrlQ); }

void SlideInOption(GameContext& context, int index) {
    const OptionPlace& place = kOptionPlaces[static_cast<std::size_t>(index)];
    const char label[] = {place.letter, ':', ' '};
    context.console.Delay(kStepPauseMs);
    context.console.MoveCursor(place.column, place.row);
    SlideInText(context, std::string_view(label, sizeof label), place.column);
    SlideInText(context, OptionText(context.question, index), place.column + 3);
}

}  // namespace

void AskAnswer(GameContext& context) {
    for (int index = 0; index < 4; ++index) {
        SlideInOption(context, index);
    }
    context.console.Delay(kStepPauseMs);
    context.console.MoveCursor(1, kAnswerPromptRow);
    SlideInText(context, PickText(context, kPrompt), 1);
    MoveToAnswerPrompt(context);

    AnswerOutcome outcome = JudgeAnswer(context);
    for (;;) {
        switch (outcome) {
        case AnswerOutcome::Correct:
        case AnswerOutcome::Wrong:
        case AnswerOutcome::WalkedAway: return;
        case AnswerOutcome::WalkAwayAsked: WalkAway(context); return;
        case AnswerOutcome::LifelineAsked:
            // The F1 that ended the fifty-fifty's read is the press that opens
            // the menu; after it all four letters are read again.
            outcome = ChooseLifeline(context);
            context.state.fiftyFiftyAnswered = false;
            if (IsFinal(outcome)) {
                return;
            }
            outcome = JudgeAnswer(context);
            break;
        case AnswerOutcome::Open: outcome = JudgeAnswer(context); break;
        }
    }
}

AnswerOutcome JudgeAnswer(GameContext& context) {
    KeyStroke key;
    do {
        key = context.console.ReadKeyStroke();
    } while (!EndsAnswerRead(key));
    context.state.lastKey = key;

    if (const auto chosen = OptionIndexOfKey(key)) {
        return JudgeChosenOption(context, *chosen, kQuestionScreenJudging);
    }
    if (key.Is(kKeyCtrlQ)) {
        WalkAway(context);
        return AnswerOutcome::WalkedAway;
    }
    return ChooseLifeline(context);
}

void ComputeCorrectLetter(GameContext& context) {
    if (const auto index = CorrectOptionIndex(context.question)) {
        context.state.correctLetter = kOptionPlaces[static_cast<std::size_t>(*index)].letter;
    }
}

}  // namespace kvizomat::game
