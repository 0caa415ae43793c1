// The main loop on the test double in a fresh folder of its own, with a
// settings file written for the test and levels played by the test: each
// level records what the game handed it and, unless told otherwise, ends
// the game at once.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "common/console/program_end.h"
#include "common/data/settings.h"
#include "game/main_loop.h"
#include "tests/game/game_rig.h"

namespace kvizomat::game {

// The password "sec" in the filler form: three filler characters before each.
inline constexpr std::string_view kFillerPasswordSec = "!#%s&()e*+/c";

class SpineTest : public testing::GameRigTest {
protected:
    struct LevelCall {
        int level = 0;
        GameState state;
        Settings settings;
        std::string screenText;
        Attribute attribute;
        std::int64_t atMs = 0;
    };

    void SetUp() override {
        levelCalls.clear();
        fileChoices = 0;
        letterComputations = 0;
        steps.selectQuestionFile = [this](GameContext&) { ++fileChoices; };
        steps.playLevel = [this](GameContext& game, int level) {
            game.state.level = level;
            levelCalls.push_back({level, game.state, game.settings, game.console.screen().Text(),
                                  game.console.screen().CurrentAttribute(), platform.NowMs()});
            game.state.gameOver = true;
        };
        steps.computeCorrectLetter = [this](GameContext&) { ++letterComputations; };
    }

    // The default settings file with some values replaced, keyed by their key character.
    static void WriteSettings(const std::map<char, std::string>& values = {}) {
        std::string file;
        for (const std::string_view line : DefaultSettingsLines()) {
            const auto value = line.empty() ? values.end() : values.find(line.front());
            if (value != values.end() && line.size() > 1 && line[1] == ':') {
                file += std::string(line.substr(0, 2)) + value->second;
            } else {
                file += line;
            }
            file += "\r\n";
        }
        std::ofstream out(kSettingsFileName.data(), std::ios::binary | std::ios::trunc);
        out << file;
    }

    ProgramOutcome Run(StartMode mode) {
        return RunProgram([&] { RunMainLoop(context, mode, steps); });
    }

    // Whether any frame ever showed the text on its first row.
    bool EverShownAsTitle(std::string_view title) const {
        for (const Screen& frame : frames) {
            if (frame.RowText(1).find(title) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    GameSteps steps;
    std::vector<LevelCall> levelCalls;
    int fileChoices = 0;
    int letterComputations = 0;

private:
    kvizomat::testing::ScratchFolder scratch_;
};

}  // namespace kvizomat::game
