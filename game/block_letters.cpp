// The cells of the block letters' strokes.
#include "game/block_letters.h"

#include <algorithm>
#include <cstdlib>

namespace kvizomat::game {
namespace {

// step * distance / steps, rounded half away from zero, in whole numbers.
int ScaledOffset(int step, int distance, int steps) {
    const int magnitude = (2 * step * std::abs(distance) + steps) / (2 * steps);
    return distance < 0 ? -magnitude : magnitude;
}

}  // namespace

std::vector<SymbolPlace> StrokePlaces(const BlockLetter& letter, const Stroke& stroke) {
    const int columnDistance = stroke.toColumn - stroke.fromColumn;
    const int rowDistance = stroke.toRow - stroke.fromRow;
    const int steps = std::max(std::abs(columnDistance), std::abs(rowDistance));
    std::vector<SymbolPlace> places;
    for (int step = 0; step <= steps; ++step) {
        const int column =
            steps == 0 ? stroke.fromColumn : stroke.fromColumn + ScaledOffset(step, columnDistance, steps);
        const int row = steps == 0 ? stroke.fromRow : stroke.fromRow + ScaledOffset(step, rowDistance, steps);
        places.push_back({letter.leftColumn + column, kBlockTopRow + row});
    }
    return places;
}

std::vector<SymbolPlace> BlockWordPlaces() {
    std::vector<SymbolPlace> places;
    for (const BlockLetter& letter : kKvizomatLetters) {
        for (int index = 0; index < letter.strokeCount; ++index) {
            const auto stroke = StrokePlaces(letter, letter.strokes[static_cast<std::size_t>(index)]);
            places.insert(places.end(), stroke.begin(), stroke.end());
        }
    }
    return places;
}

}  // namespace kvizomat::game
