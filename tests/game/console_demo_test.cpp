// A small screen on the test double, end to end through the kit: a title
// row, a slide-in with its clicks, and a wait for a key, with cells, colours
// and virtual timing checked exactly.
#include <gtest/gtest.h>

#include "common/console/test_double/fake_platform.h"
#include "common/console/text.h"
#include "game/kit.h"

namespace kvizomat::game {
namespace {

using namespace literals;
using namespace kvizomat::testing;

TEST(ConsoleDemo, TitleSlideInAndKeyWait) {
    FakePlatform platform;
    Console console(platform);
    ScriptedRandom random;
    GameContext context{console, random};
    context.settings.topRowBackground = 1;
    context.settings.topRowTextColor = 15;
    context.settings.sound = kSettingOn;

    std::vector<std::string> frames;
    platform.OnPresent([&](const Screen& screen, std::int64_t) { frames.push_back(screen.RowText(3)); });
    platform.At(5000).Type("x");

    DrawTitleRow(context, "Ahoj ja som Bubor."_cp, 1);
    console.SetTextColor(15);
    console.MoveCursor(1, 3);
    SlideInText(context, "Čau"_cp, 1);
    console.WaitForKey();

    // The title: the whole row blue, the 18 characters white from column 31.
    EXPECT_EQ(console.screen().RowText(1), std::string(30, ' ') + "Ahoj ja som Bubor.");
    EXPECT_EQ(console.screen().At(1, 1).attribute.background, 1);
    EXPECT_EQ(console.screen().At(80, 1).attribute.background, 1);
    EXPECT_EQ(console.screen().At(31, 1), (Cell{'A', Attribute{15, 1, false}}));
    EXPECT_EQ(console.screen().At(48, 1), (Cell{'.', Attribute{15, 1, false}}));
    // The slide-in: the end of the text first, on black.
    EXPECT_EQ(console.screen().RowText(3), "Čau");
    EXPECT_EQ(console.screen().At(1, 3).attribute, (Attribute{15, 0, false}));
    const std::vector<std::string> slide = {"u", "u", "au", "au", "Čau", "Čau", "Čau"};
    EXPECT_EQ(frames, slide);
    // Three clicks of 7 ms, each followed by 8 ms of silence, then the wait.
    const std::vector<ToneEvent> clicks = {{0, 1000, 7}, {15, 1000, 7}, {30, 1000, 7}};
    EXPECT_EQ(platform.Tones(), clicks);
    EXPECT_EQ(platform.NowMs(), 5000);
    EXPECT_EQ(console.CursorColumn(), 1);
    EXPECT_EQ(console.CursorRow(), 3);
    EXPECT_TRUE(console.KeyPressed());
}

}  // namespace
}  // namespace kvizomat::game
