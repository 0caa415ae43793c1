// A game on the test double in a fresh folder: the console, scripted random
// draws, a context with the default settings and an empty hall of fame, and
// helpers to script the draws of a level and to look at cells and regions.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>

#include "common/cp852.h"
#include "common/program_end.h"
#include "common/test_double/fake_platform.h"
#include "game/context.h"
#include "support/scratch_folder.h"
#include "game/hall_of_fame.h"
#include "game/question_bank.h"

namespace kvizomat::game {

class PlayFixture : public ::testing::Test {
protected:
    void SetUp() override {
        PutHallOfFame("");
        context.state.playerName = "Fero";
    }

    static void PutHallOfFame(std::string_view bytes) {
        std::ofstream(std::string(kHallOfFameFileName), std::ios::binary) << bytes;
    }
    static std::string HallOfFameBytes() {
        std::ifstream in(std::string(kHallOfFameFileName), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Draws of a correct answer on levels 1 to 14: the source, the entry
    // (1 to 5), the confirmation line and the praise.
    void ScriptCorrectLevel(int entry, int marking = 0, int praise = 0) {
        for (const int value : {0, entry - 1, marking, praise}) {
            random.Add(value);
        }
    }
    // Draws of a level answered wrongly: source, entry, confirmation line
    // and the wrong-answer message.
    void ScriptWrongLevel(int entry, int marking = 0, int message = 0) { ScriptCorrectLevel(entry, marking, message); }
    // Draws of a level left with Ctrl+Q: only the source and the entry.
    void ScriptWalkAwayLevel(int entry) {
        random.Add(0);
        random.Add(entry - 1);
    }

    const BankVersion& PlainBank(int level, int entry) const { return BuiltinBankEntry(level, entry).plain; }
    static char WrongLetterFor(char correct) { return static_cast<char>('A' + (correct - 'A' + 1) % 4); }

    // The cells of a row from one column to another as UTF-8, blanks kept.
    std::string Region(int row, int fromColumn, int toColumn) const {
        return testing::RegionText(console.screen(), row, fromColumn, toColumn);
    }
    const Cell& At(int column, int row) const { return console.screen().At(column, row); }

    // A row built from texts at their columns, for golden screens.
    static std::string RowOf(std::initializer_list<std::pair<int, std::string_view>> pieces) {
        std::u32string cells;
        for (const auto& [column, utf8] : pieces) {
            std::size_t index = 0;
            std::u32string text;
            while (index < utf8.size()) {
                text += DecodeUtf8(utf8, index).value_or(U'?');
            }
            if (cells.size() < static_cast<std::size_t>(column - 1) + text.size()) {
                cells.resize(static_cast<std::size_t>(column - 1) + text.size(), U' ');
            }
            cells.replace(static_cast<std::size_t>(column - 1), text.size(), text);
        }
        std::string out;
        for (const char32_t character : cells) {
            out += EncodeUtf8(character);
        }
        return out;
    }

    testing::FakePlatform platform;
    Console console{platform};
    testing::ScriptedRandom random;
    GameContext context{console, random};

private:
    kvizomat::testing::ScratchFolder scratch_;
};

}  // namespace kvizomat::game
