// The prize tables of the game: the ladder the player sees, the sums a
// walk-away announces (which part from the shown ladder from level 11 on),
// and the sums guaranteed after a wrong answer. Every sum is shown followed
// by kCurrencySuffix.
#pragma once

#include <array>
#include <string_view>

#include "common/data/levels.h"

namespace kvizomat::game {

inline constexpr std::string_view kCurrencySuffix = " Sk";

// Index 0 is level 1.
using PrizeLadder = std::array<std::string_view, kLevelCount>;

inline constexpr PrizeLadder kDisplayLadder = {
    "500",    "1000",    "2000",    "3000",    "5000",      "10 000",    "20 000",    "35 000",
    "60 000", "100 000", "200 000", "400 000", "1 000 000", "2 000 000", "5 000 000",
};

inline constexpr PrizeLadder kWalkAwayLadder = {
    "500",    "1000",    "2000",    "3000",    "5000",    "10 000",  "20 000",    "35 000",
    "60 000", "100 000", "150 000", "250 000", "500 000", "750 000", "1 000 000",
};

// What a wrong answer on the level still pays.
inline constexpr PrizeLadder kGuaranteedSums = {
    "0",    "0",    "0",       "0",       "0",       "5000",    "5000",    "5000",
    "5000", "5000", "100 000", "100 000", "100 000", "100 000", "100 000",
};

// The entry of a table for a level from 1 to 15; a level outside is taken
// as the nearest one, so a damaged state never indexes past a table.
constexpr std::string_view PrizeOf(const PrizeLadder& ladder, int level) {
    const int index = level < 1 ? 0 : level > kLevelCount ? kLevelCount - 1 : level - 1;
    return ladder[static_cast<std::size_t>(index)];
}

// Levels 5, 10 and 15 close a group of the ladder.
enum class LevelGroup { OneToFour, SixToNine, ElevenToFourteen, Guaranteed };

constexpr LevelGroup GroupOf(int level) {
    if (level % 5 == 0) {
        return LevelGroup::Guaranteed;
    }
    return level < 5 ? LevelGroup::OneToFour : level < 10 ? LevelGroup::SixToNine : LevelGroup::ElevenToFourteen;
}

}  // namespace kvizomat::game
