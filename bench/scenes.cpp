// The benchmark scenes, written with the game's own kit so that what is
// measured is what the game does.
#include "bench/scenes.h"

#include <string_view>

#include "common/console/console.h"
#include "game/block_letters.h"
#include "game/kit.h"
#include "game/level.h"

namespace kvizomat::bench {
namespace {

constexpr std::string_view kSixtyCharacters = "Ktora planeta slnecnej sustavy ma najviac znamych mesiacov??";
constexpr int kShortDelays = 50;
constexpr int kShortDelayMs = 15;
constexpr std::size_t kWinningSymbols = 50;

}  // namespace

Settings BenchSettings() {
    Settings settings;
    settings.sound = kSettingOn;
    settings.questionSource = kQuestionsFromBank;
    return settings;
}

void PacedSequence(game::GameContext& context) {
    static_assert(kSixtyCharacters.size() == 60);
    Console& console = context.console;
    console.MoveCursor(1, 5);
    game::SlideInText(context, kSixtyCharacters, 1);
    for (int delay = 0; delay < kShortDelays; ++delay) {
        console.MoveCursor(1 + delay, 7);
        console.Write("*");
        console.Delay(kShortDelayMs);
    }
    game::RisingMotif(context);
    // The winning drawing: one symbol and one beep per place of the word.
    const std::vector<game::SymbolPlace> places = game::BlockWordPlaces();
    for (std::size_t index = 0; index < kWinningSymbols && index < places.size(); ++index) {
        console.MoveCursor(places[index].column, places[index].row);
        console.SetTextColor(14);
        console.Write("*");
        game::PlayTone(context, 500, 50, 50);
    }
}

void ScriptedLevel(game::GameContext& context) {
    game::PlayLevel(context, 1);
    Console& console = context.console;
    console.ResetWindow();
    console.SetNormalAttribute();
    console.MoveCursor(1, 25);
    console.Write("LEVELEND");
    console.ReadKey();
}

void ScriptedLevelScene(game::GameContext& context) {
    Console& console = context.console;
    console.MoveCursor(1, 1);
    console.Write("READY");
    console.ReadKey();
    ScriptedLevel(context);
}

}  // namespace kvizomat::bench
