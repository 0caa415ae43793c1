// Placement of the screen on terminals of many sizes.
#include <gtest/gtest.h>

#include "common/console/viewport.h"

namespace kvizomat {
namespace {

TEST(Viewport, CentresOnLargerTerminalsAndRefusesSmallerOnes) {
    struct Case {
        int columns;
        int rows;
        ScreenMode mode;
        Viewport viewport;
    };
    const Case cases[] = {
        {80, 25, ScreenMode::Columns80, {true, 0, 0, 1}},
        {100, 30, ScreenMode::Columns80, {true, 10, 2, 1}},
        {81, 26, ScreenMode::Columns80, {true, 0, 0, 1}},
        {200, 60, ScreenMode::Columns40, {true, 60, 17, 2}},
        {80, 25, ScreenMode::Columns40, {true, 0, 0, 2}},
        {79, 25, ScreenMode::Columns80, {false, 0, 0, 1}},
        {80, 24, ScreenMode::Columns80, {false, 0, 0, 1}},
        {40, 25, ScreenMode::Columns40, {false, 0, 0, 2}},  // 40 cells still fill 80 columns
        {0, 0, ScreenMode::Columns80, {false, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlaceScreen(c.columns, c.rows, c.mode), c.viewport) << c.columns << "x" << c.rows;
    }
}

}  // namespace
}  // namespace kvizomat
