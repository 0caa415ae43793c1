// The audience: percentages and shaded bars for the options still in play,
// in a box over the question text.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "game/context.h"

namespace kvizomat::game {

// A percentage drawn as base plus a uniform draw below range.
struct PercentDraw {
    int range = 0;
    int base = 0;
    friend bool operator==(const PercentDraw&, const PercentDraw&) = default;
};

// The draws of A, B and C for a level and the correct option (0 to 3 for A
// to D); D takes what is left to 100. A question whose correct text names
// no option leaves the audience without a lead, as on the top levels.
std::array<PercentDraw, 3> AudienceDraws(int level, std::optional<int> correctIndex);

// The two options left by a fifty-fifty, in A to D order, from the names of
// the removed ones; nothing when the names are no removed pair.
std::optional<std::array<int, 2>> RemainingAfterRemoval(const std::array<std::string, 2>& removedNames);

// The bar of a percentage, given as its decimal text, from the cursor;
// audienceBarEnd follows the rightmost column reached.
void DrawAudienceBar(GameContext& context, std::string_view percentText);

// The lifeline: the box with the four-option or, after a fifty-fifty, the
// two-option view; the cursor back on the prompt.
void AskAudience(GameContext& context);

}  // namespace kvizomat::game
