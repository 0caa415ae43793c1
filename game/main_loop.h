// The game's spine: one pass per game from the command line to the replay
// question, with the chain of levels in between.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/context.h"

namespace kvizomat::game {

enum class StartMode { Normal, Help, FastestFinger, UnlimitedLifelines };

// Only the first argument counts, compared exactly.
StartMode StartModeOf(const std::vector<std::string>& arguments);

// The steps of a game that live in other parts of the game, as the loop
// calls them. The defaults are the real ones; a test puts in levels of its
// own to reach the end of a game.
struct GameSteps {
    std::function<void(GameContext&)> selectQuestionFile;
    std::function<void(GameContext&, int)> playLevel;
    std::function<void(GameContext&)> computeCorrectLetter;
};
GameSteps RealGameSteps();

// The state a new game starts from; what the player typed and what the
// command line asked for are kept.
void ResetGameState(GameState& state);

// Plays levels from 1 while the answers are right; returns the last level played.
int PlayLevels(GameContext& context, const GameSteps& steps);

// Plays games until the program ends (through EndProgram or a FileError).
[[noreturn]] void RunMainLoop(GameContext& context, StartMode mode, const GameSteps& steps);

}  // namespace kvizomat::game
