// The running game: its console, random source, settings, state and the
// current question, passed explicitly to every operation of the game.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "common/console/console.h"
#include "common/console/keys.h"
#include "common/console/random.h"
#include "common/data/files.h"
#include "common/data/settings.h"

namespace kvizomat::game {

struct Question {
    std::string questionText;
    std::string optionA;
    std::string optionB;
    std::string optionC;
    std::string optionD;
    std::string correctText;
    std::string revealText;  // always equal to correctText
};

inline constexpr int kAllLifelinesUsed = 123;

struct GameState {
    int level = 1;
    std::string levelText = "1";
    std::string prizeText = "500";
    std::string wonText = "0";
    // Digits of the used lifelines: 0, 1, 2, 3, 12, 13, 23 or
    // kAllLifelinesUsed.
    int lifelinesUsed = 0;
    std::string playerName;
    KeyStroke lastKey;
    // 'A' to 'D'; a blank until the first level has been decided.
    char correctLetter = ' ';
    std::filesystem::path questionFileName;
    bool unlimitedLifelines = false;
    bool gameOver = false;

    // Cleared at the start of every question.
    int questionLifelinesUsed = 0;
    bool fiftyFiftyUsed = false;
    bool fiftyFiftyAnswered = false;
    std::array<std::string, 2> removedOptions;
    std::array<std::string, 2> removedOptionNames;
    std::string survivingWrongOption;
    int audienceBarEnd = 0;
};

struct GameContext {
    GameContext(Console& gameConsole, RandomSource& gameRandom) : console(gameConsole), random(gameRandom) {}

    Console& console;
    RandomSource& random;
    Settings settings;
    // The first argument asked for the help mode: titles white on red.
    bool helpMode = false;
    GameState state;
    Question question;
    // The question file's bytes, read once per level into one buffer.
    FileReader questionFileReader;
};

}  // namespace kvizomat::game
