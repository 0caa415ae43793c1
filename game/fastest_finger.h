// The fastest-finger ordering game played before the quiz when the command
// line asks for it: four items to put in order by typing their letters.
#pragma once

#include <array>
#include <string_view>

#include "game/context.h"

namespace kvizomat::game {

struct OrderingTask {
    std::string_view category;                // completes "Zoradte podla poradia "
    std::string_view phrase;                  // completes "Zacnite "
    std::array<std::string_view, 4> options;  // A to D
    std::array<char, 4> solution;
    // Listed beside the solution letters on the failure screen; not always
    // the option texts themselves.
    std::array<std::string_view, 4> solutionTexts;
};

inline constexpr std::array<OrderingTask, 3> kOrderingTasks = {{
    {"mesta.",
     "najvecsim.",
     {"Bratislava", "Kosice", "Praha", "New York"},
     {'D', 'C', 'A', 'B'},
     {"New York", "Praha", "Bratislava", "Kosice"}},
    {"udalosti.",
     "ako nasledovali po sebe.",
     {"1. krok na Mesiaci", "Zaciatok 1. svetovej vojny", "Spustenie atomovej bomby", "Objavenie Ameriky"},
     {'D', 'B', 'C', 'A'},
     {"Objavenie Ameriky", "Zaciatok 1. svetovej", "Spustenie atomovej bomby", "1. krok na Mesiaci"}},
    {"zvierata",
     "najtazsim",
     {"Slon", "Slimak", "Mustang", "Kura"},
     {'A', 'C', 'D', 'B'},
     {"Slon", "Mustang", "Kura", "Slimak"}},
}};

// Returns when the player put the items in order; otherwise shows the right
// order and ends the program with status 0.
void FastestFinger(GameContext& context);

}  // namespace kvizomat::game
