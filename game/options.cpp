// Option places and the search for the correct option.
#include "game/options.h"

namespace kvizomat::game {

std::string_view OptionText(const Question& question, int index) {
    switch (index) {
    case 0: return question.optionA;
    case 1: return question.optionB;
    case 2: return question.optionC;
    default: return question.optionD;
    }
}

std::optional<int> OptionIndexOfKey(KeyStroke key) {
    if (key.extended) {
        return std::nullopt;
    }
    if (key.code >= 'A' && key.code <= 'D') {
        return key.code - 'A';
    }
    if (key.code >= 'a' && key.code <= 'd') {
        return key.code - 'a';
    }
    return std::nullopt;
}

std::optional<int> LastOptionEqualTo(const Question& question, std::string_view text) {
    std::optional<int> found;
    for (int index = 0; index < 4; ++index) {
        if (OptionText(question, index) == text) {
            found = index;
        }
    }
    return found;
}

std::optional<int> CorrectOptionIndex(const Question& question) {
    return LastOptionEqualTo(question, question.correctText);
}

void MoveToOption(GameContext& context, int index) {
    const OptionPlace& place = kOptionPlaces[static_cast<std::size_t>(index)];
    context.console.MoveCursor(place.column, place.row);
}

void MoveToAnswerPrompt(GameContext& context) { context.console.MoveCursor(kAnswerColumn, kAnswerPromptRow); }

void ShowOption(GameContext& context, int index, std::string_view text, int color) {
    Console& console = context.console;
    MoveToOption(context, index);
    console.SetTextColor(color);
    console.Write(kOptionPlaces[static_cast<std::size_t>(index)].letter);
    console.Write(": ");
    console.Write(text);
}

}  // namespace kvizomat::game
