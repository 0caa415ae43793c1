// The lifelines' box, in code-page box characters.
#include "game/lifeline_box.h"

#include <algorithm>
#include <string>

#include "common/console/text.h"

namespace kvizomat::game {
namespace {

using namespace kvizomat::literals;

constexpr std::string_view kTopLeft = "╔"_cp;
constexpr std::string_view kTopRight = "╗"_cp;
constexpr std::string_view kBottomLeft = "╚"_cp;
constexpr std::string_view kBottomRight = "╝"_cp;
constexpr std::string_view kSide = "║"_cp;
constexpr char kRule = "═"_cp[0];
constexpr int kInnerRows = 4;

std::string Rule(int length) { return std::string(static_cast<std::size_t>(std::max(length, 0)), kRule); }

}  // namespace

void DrawLifelineBox(GameContext& context, std::string_view title, int leftRuleLength) {
    Console& console = context.console;
    const int rightRuleLength = kLifelineBoxInnerWidth - leftRuleLength - static_cast<int>(title.size());
    console.MoveCursor(1, kLifelineBoxTopRow);
    console.Write(std::string(kTopLeft) + Rule(leftRuleLength) + std::string(title) + Rule(rightRuleLength) +
                  std::string(kTopRight));
    const std::string inner(kLifelineBoxInnerWidth, ' ');
    for (int row = kLifelineBoxTopRow + 1; row <= kLifelineBoxTopRow + kInnerRows; ++row) {
        console.MoveCursor(1, row);
        console.Write(std::string(kSide) + inner + std::string(kSide));
    }
    console.MoveCursor(1, kLifelineBoxTopRow + kInnerRows + 1);
    console.Write(std::string(kBottomLeft) + Rule(kLifelineBoxInnerWidth) + std::string(kBottomRight));
}

}  // namespace kvizomat::game
