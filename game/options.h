// The four options of the question screen: their places, their letters and
// how the correct one is found. Options are known by their texts: the correct
// option is the last one, in A to D order, whose text equals the correct text.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "common/console/keys.h"
#include "game/context.h"

namespace kvizomat::game {

struct OptionPlace {
    char letter = 'A';
    int column = 1;
    int row = 10;
};

// Index 0 to 3 is A to D.
inline constexpr std::array<OptionPlace, 4> kOptionPlaces = {{
    {'A', 1, 10},
    {'B', 20, 10},
    {'C', 1, 11},
    {'D', 20, 11},
}};

// The answer prompt "Tvoja odpoveď:" on row 13; the cursor waits for the
// answer right after it, where every lifeline leaves it too.
inline constexpr int kAnswerPromptRow = 13;
inline constexpr int kAnswerColumn = 15;

std::string_view OptionText(const Question& question, int index);

// The option a key names: A to D in either case, never an extended key
// (F7 to F10 carry the scan codes of the capital letters).
std::optional<int> OptionIndexOfKey(KeyStroke key);

// The last option whose text equals the text exactly; none when no option does.
std::optional<int> LastOptionEqualTo(const Question& question, std::string_view text);
std::optional<int> CorrectOptionIndex(const Question& question);

// Writes the option's letter, ": " and the text at its place in the colour;
// the cursor stays after the text.
void ShowOption(GameContext& context, int index, std::string_view text, int color);
void MoveToOption(GameContext& context, int index);
void MoveToAnswerPrompt(GameContext& context);

}  // namespace kvizomat::game
