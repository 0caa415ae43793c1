// The bar of a menu whose items lie on consecutive rows, as every bar menu
// of the programs moves it; each program draws its items its own way.
#pragma once

#include <optional>

#include "common/console/keys.h"

namespace kvizomat {

// The item the bar moves to for Up or Down (extended keys only): the one
// above or below, wrapping round at either end. Nothing for any other key.
inline std::optional<int> MoveMenuBar(int selected, int itemCount, KeyStroke key) {
    if (key.Is(Scan::Up)) {
        return (selected + itemCount - 1) % itemCount;
    }
    if (key.Is(Scan::Down)) {
        return (selected + 1) % itemCount;
    }
    return std::nullopt;
}

}  // namespace kvizomat
