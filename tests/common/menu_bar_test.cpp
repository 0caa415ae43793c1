#include <gtest/gtest.h>

#include <optional>

#include "common/console/menu_bar.h"

namespace kvizomat {
namespace {

struct BarCase {
    int selected;
    int itemCount;
    KeyStroke key;
    std::optional<int> moved;
};

TEST(MenuBar, UpAndDownMoveByOneAndWrapRoundAndNoOtherKeyMovesIt) {
    const KeyStroke up{72, true};
    const KeyStroke down{80, true};
    const BarCase cases[] = {
        {1, 3, up, 0},
        {0, 3, up, 2},
        {1, 3, down, 2},
        {2, 3, down, 0},
        {0, 1, down, 0},
        {0, 1, up, 0},
        // The same codes as ordinary keys ('H' and 'P') and the other
        // extended keys leave the bar.
        {1, 3, {72, false}, std::nullopt},
        {1, 3, {80, false}, std::nullopt},
        {1, 3, {75, true}, std::nullopt},
        {1, 3, {13, false}, std::nullopt},
    };
    for (const BarCase& c : cases) {
        EXPECT_EQ(MoveMenuBar(c.selected, c.itemCount, c.key), c.moved)
            << "from " << c.selected << " of " << c.itemCount << ", code " << int{c.key.code}
            << (c.key.extended ? " extended" : "");
    }
}

}  // namespace
}  // namespace kvizomat
