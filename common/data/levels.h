// A game runs through fifteen levels, and a question file holds questions
// for each of them.
#pragma once

namespace kvizomat {

inline constexpr int kLevelCount = 15;

}  // namespace kvizomat
