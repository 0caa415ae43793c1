// The fixed colours of the game's screens (the configurable ones are in the
// settings). From 16 on a text colour blinks.
#pragma once

namespace kvizomat::game {

inline constexpr int kColorGreen = 2;
inline constexpr int kColorRed = 4;
inline constexpr int kColorLightBlue = 9;
inline constexpr int kColorWhite = 15;
inline constexpr int kColorBlinkingGreen = 130;
inline constexpr int kColorBlinkingWhite = 143;

}  // namespace kvizomat::game
