// The question's options and prompt, the answer loop and its key reader.
// Every pause blocks and reads no key: keys typed meanwhile wait in the
// buffer, so a player who knows the answer can type it before the prompt.
#include "game/question_screen.h"

#include <array>

#include "common/text.h"
#include "common/colors.h"
#include "game/kit.h"
#include "game/lifelines.h"
#include "game/options.h"
#include "game/outcomes.h"

namespace kvizomat::game {
namespace {

using namespace kvizomat::literals;

constexpr int kStepPauseMs = 1000;
constexpr int kMarkedPauseMs = 3000;
constexpr int kRevealPauseMs = 2000;
// The correct option is revealed after a wrong answer up to this level.
constexpr int kLastRevealedLevel = 10;

constexpr int kPromptRow = 13;
constexpr int kAnswerColumn = 15;
constexpr int kMarkingRow = 12;

constexpr DualText kPrompt{"Tvoja odpoveď:"_cp, "Tvoja odpoved:"};
constexpr std::array<DualText, 2> kMarkingTexts = {{
    {"Vyznačíme tvoje "_cp, "Vyznacime tvoje "},
    {"Ak ste si istý. Prosím. Tak "_cp, "Ak ste si isty. Prosim. Tak "},
}};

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

void JudgeLetter(GameContext& context, int chosen) {
    Console& console = context.console;
    const Question& question = context.question;
    const bool correct = OptionText(question, chosen) == question.correctText;
    ShowOption(context, chosen, OptionText(question, chosen), kGreen);
    MarkingMessage(context);
    MoveToOption(context, chosen);
    console.Delay(kMarkedPauseMs);
    if (correct) {
        CorrectAnswer(context);
        return;
    }
    // A question whose correct text matches no option has nothing to
    // reveal; the wrong answer then goes on without it.
    const auto correctIndex = CorrectOptionIndex(question);
    if (context.state.level <= kLastRevealedLevel && correctIndex) {
        ShowOption(context, *correctIndex, question.revealText, kBlinkingWhite);
    }
    if (SoundOn(context)) {
        FallingMotif(context);
    }
    console.Delay(kRevealPauseMs);
    WrongAnswer(context);
}

}  // namespace

void AskAnswer(GameContext& context) {
    for (int index = 0; index < 4; ++index) {
        SlideInOption(context, index);
    }
    context.console.Delay(kStepPauseMs);
    context.console.MoveCursor(1, kPromptRow);
    SlideInText(context, PickText(context, kPrompt), 1);
    context.console.MoveCursor(kAnswerColumn, kPromptRow);

    GameState& state = context.state;
    for (;;) {
        JudgeAnswer(context);
        if (state.lastKey.Is(kKeyCtrlQ)) {
            // Ctrl+Q that ended the fifty-fifty's own read has not walked away yet.
            if (!state.gameOver) {
                WalkAway(context);
            }
            return;
        }
        if (state.lastKey.Is(Scan::F1) && state.fiftyFiftyAnswered) {
            ChooseLifeline(context);
            state.fiftyFiftyAnswered = false;
        }
        if (IsLetterKey(state.lastKey) || state.fiftyFiftyAnswered) {
            return;
        }
    }
}

void JudgeAnswer(GameContext& context) {
    KeyStroke key;
    do {
        key = context.console.ReadKeyStroke();
    } while (!EndsAnswerRead(key));
    context.state.lastKey = key;

    if (const auto chosen = OptionIndexOfKey(key)) {
        JudgeLetter(context, *chosen);
    } else if (key.Is(kKeyCtrlQ)) {
        WalkAway(context);
    } else {
        ChooseLifeline(context);
    }
}

void MarkingMessage(GameContext& context) {
    Console& console = context.console;
    console.MoveCursor(1, kMarkingRow);
    ReseedRandom(context);
    const int draw = RandomBelow(context, static_cast<int>(kMarkingTexts.size()));
    console.Write(PickText(context, kMarkingTexts[static_cast<std::size_t>(draw)]));
    std::uint8_t letter = context.state.lastKey.code;
    if (letter >= 'a' && letter <= 'z') {
        letter = static_cast<std::uint8_t>(letter - 'a' + 'A');
    }
    console.Write(static_cast<char>(letter));
}

void ComputeCorrectLetter(GameContext& context) {
    if (const auto index = CorrectOptionIndex(context.question)) {
        context.state.correctLetter = kOptionPlaces[static_cast<std::size_t>(*index)].letter;
    }
}

}  // namespace kvizomat::game
