// The marking, the pause, the reveal and the outcome of a chosen option.
// Every pause blocks and reads no key, so keys typed meanwhile wait for the
// next read.
#include "game/judging.h"

#include <array>

#include "common/console/text.h"
#include "game/kit.h"
#include "game/options.h"
#include "game/outcomes.h"

namespace kvizomat::game {
namespace {

using namespace kvizomat::literals;

constexpr int kMarkedPauseMs = 3000;
constexpr int kRevealPauseMs = 2000;
constexpr int kMarkingRow = 12;

constexpr std::array<DualText, 2> kMarkingTexts = {{
    {"Vyznačíme tvoje "_cp, "Vyznacime tvoje "},
    {"Ak ste si istý. Prosím. Tak "_cp, "Ak ste si isty. Prosim. Tak "},
}};

}  // namespace

AnswerOutcome JudgeChosenOption(GameContext& context, int chosen, const JudgingStyle& style) {
    Console& console = context.console;
    const Question& question = context.question;
    const std::string_view chosenText = OptionText(question, chosen);
    ShowOption(context, chosen, chosenText, kGreen);
    MarkingMessage(context);
    if (style.cursorOnChoiceDuringPause) {
        MoveToOption(context, chosen);
    }
    console.Delay(kMarkedPauseMs);
    if (chosenText == question.correctText) {
        if (style.blinkCorrectChoice) {
            ShowOption(context, chosen, chosenText, kBlinkingGreen);
            console.SetTextColor(kWhite);
            console.Delay(kRevealPauseMs);
        }
        CorrectAnswer(context);
        return AnswerOutcome::Correct;
    }
    // A hand-edited question whose correct text matches no option has
    // nothing to reveal; the wrong answer then goes on without it.
    const auto correctIndex = CorrectOptionIndex(question);
    if (context.state.level <= style.lastRevealedLevel && correctIndex) {
        const std::string_view shown =
            style.revealWithOptionText ? OptionText(question, *correctIndex) : std::string_view(question.revealText);
        ShowOption(context, *correctIndex, shown, style.revealColor);
    }
    if (style.whiteAfterReveal) {
        console.SetTextColor(kWhite);
    }
    if (SoundOn(context)) {
        FallingMotif(context);
    }
    console.Delay(kRevealPauseMs);
    WrongAnswer(context);
    return AnswerOutcome::Wrong;
}

void MarkingMessage(GameContext& context) {
    Console& console = context.console;
    console.MoveCursor(1, kMarkingRow);
    ReseedRandom(context);
    const int draw = RandomBelow(context, static_cast<int>(kMarkingTexts.size()));
    console.Write(PickText(context, kMarkingTexts[static_cast<std::size_t>(draw)]));
    console.Write(static_cast<char>(AsciiUpper(context.state.lastKey.code)));
}

}  // namespace kvizomat::game
