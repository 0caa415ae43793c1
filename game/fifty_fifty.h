// The fifty-fifty: two wrong options vanish at random, and the answer is
// read right here from the two that remain.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "game/context.h"
#include "game/judging.h"

namespace kvizomat::game {

// Draws the two options to remove (0 to 3 for A to D, in the order drawn):
// different texts, neither the correct one. Nothing when the question does
// not hold two such texts.
std::optional<std::array<int, 2>> DrawRemovedOptions(GameContext& context);

// A run of blanks on the question screen.
struct BlankSpan {
    int row = 0;
    int firstColumn = 0;
    int lastColumn = 0;
    friend bool operator==(const BlankSpan&, const BlankSpan&) = default;
};

// Where to blank so that every option whose text is a removed one vanishes,
// its letter and its whole text, while the options left stay whole.
std::vector<BlankSpan> RemovalBlanks(const Question& question, const std::array<int, 2>& removed);

// The lifeline, run from the lifeline menu. It reads the answer itself and
// says what came of that read.
AnswerOutcome FiftyFifty(GameContext& context);

}  // namespace kvizomat::game
