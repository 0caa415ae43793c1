// The main loop of the game.
#include "game/main_loop.h"

#include <array>
#include <string_view>

#include "common/console/colors.h"
#include "common/data/levels.h"
#include "common/data/settings.h"
#include "game/fastest_finger.h"
#include "game/kit.h"
#include "game/help_screens.h"
#include "game/level.h"
#include "game/question_files.h"
#include "game/question_screen.h"
#include "game/start_up.h"

namespace kvizomat::game {
namespace {

struct ArgumentMode {
    std::string_view argument;
    StartMode mode;
};

constexpr std::array<ArgumentMode, 6> kArgumentModes = {{
    {"/?", StartMode::Help},
    {"-?", StartMode::Help},
    {"/prsty", StartMode::FastestFinger},
    {"-prsty", StartMode::FastestFinger},
    {"/bobrik", StartMode::UnlimitedLifelines},
    {"-bobrik", StartMode::UnlimitedLifelines},
}};

// The command line's own screens: the help mode never comes back; the
// fastest-finger game comes back only when the player passed.
void RunCommandLineScreens(GameContext& context, StartMode mode) {
    if (mode == StartMode::Help) {
        context.helpMode = true;
        HelpMenu(context);
    }
    if (mode == StartMode::FastestFinger) {
        // The game cannot be played without its settings: a missing file
        // ends the program before a fastest-finger game that would be lost.
        ReadSettings();
        FastestFinger(context);
        context.console.ClearScreen();
        LoadingPause(context);
    }
}

// One game from the first screen to its last level; returns that level.
int PlayGame(GameContext& context, StartMode mode, const GameSteps& steps) {
    Console& console = context.console;
    console.SetBackground(kBlack);
    console.ClearScreen();
    RunCommandLineScreens(context, mode);

    console.SetNormalAttribute();
    context.settings = ReadSettings();
    console.UsePlainLetters(!WithDiacritics(context));
    if (SoundOn(context)) {
        console.ExpectSound();
    }
    console.ClearScreen();
    if (context.settings.passwordActive) {
        PasswordGate(context);
    }
    NamePrompt(context);
    context.state.unlimitedLifelines = mode == StartMode::UnlimitedLifelines;
    console.ClearScreen();
    HowItWorks(context);
    console.ClearScreen();

    ResetGameState(context.state);
    // Through the 40-column mode and back: an empty screen in the normal attribute.
    console.SetMode(ScreenMode::Columns40);
    console.SetMode(ScreenMode::Columns80);
    if (context.settings.questionSource != kQuestionsFromBank) {
        steps.selectQuestionFile(context);
    }
    console.ClearScreen();
    return PlayLevels(context, steps);
}

}  // namespace

StartMode StartModeOf(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        return StartMode::Normal;
    }
    for (const ArgumentMode& entry : kArgumentModes) {
        if (arguments.front() == entry.argument) {
            return entry.mode;
        }
    }
    return StartMode::Normal;
}

GameSteps RealGameSteps() { return GameSteps{SelectQuestionFile, PlayLevel, ComputeCorrectLetter}; }

void ResetGameState(GameState& state) {
    GameState fresh;
    fresh.playerName = std::move(state.playerName);
    fresh.lastKey = state.lastKey;
    fresh.correctLetter = state.correctLetter;
    fresh.questionFileName = std::move(state.questionFileName);
    fresh.unlimitedLifelines = state.unlimitedLifelines;
    state = std::move(fresh);
}

int PlayLevels(GameContext& context, const GameSteps& steps) {
    for (int level = 1;; ++level) {
        steps.playLevel(context, level);
        if (level == kLevelCount || context.state.gameOver) {
            return level;
        }
        steps.computeCorrectLetter(context);
        const KeyStroke answer = context.state.lastKey;
        if (answer.extended || static_cast<char>(AsciiUpper(answer.code)) != context.state.correctLetter) {
            return level;
        }
    }
}

void RunMainLoop(GameContext& context, StartMode mode, const GameSteps& steps) {
    // Before the first settings read the kit has none: the slide-ins of the
    // first fastest-finger game make no clicks.
    context.settings.sound = 0;
    for (;;) {
        ReplayQuestion(context, PlayGame(context, mode, steps));
    }
}

}  // namespace kvizomat::game
