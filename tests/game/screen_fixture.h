// A game context on the test double that keeps every presented frame, with
// keys scheduled one after another so that each read shows the screen first.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/test_double/fake_platform.h"
#include "game/context.h"

namespace kvizomat::game {

// A row as text: the given text starting at the given column.
inline std::string At(int column, std::string_view text) {
    return std::string(static_cast<std::size_t>(column - 1), ' ') + std::string(text);
}

// Rows joined as Screen::Text() joins them.
inline std::string Rows(const std::vector<std::string>& rows) {
    std::string out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        out += rows[i];
        if (i + 1 < rows.size()) {
            out += '\n';
        }
    }
    return out;
}

class ScreenFixture : public ::testing::Test {
protected:
    ScreenFixture() {
        platform.OnPresent([this](const Screen& screen, std::int64_t nowMs) {
            frames.push_back(screen);
            frameTimesMs.push_back(nowMs);
        });
    }

    // The key script from a while after the previous scheduled keys.
    testing::FakePlatform& Later(std::int64_t gapMs = 100) {
        nextKeyMs_ += gapMs;
        return platform.At(nextKeyMs_);
    }

    // The screen as it stood when the program last waited (for a key or a pause).
    const Screen& LastFrame() const { return frames.back(); }

    // The rows (from, to inclusive) whose cells from fromColumn to toColumn
    // stand on the given background.
    static std::vector<int> RowsOnBackground(const Screen& screen, int fromRow, int toRow, int fromColumn,
                                             int toColumn, int background) {
        std::vector<int> rows;
        for (int row = fromRow; row <= toRow; ++row) {
            bool all = true;
            for (int column = fromColumn; column <= toColumn; ++column) {
                all = all && screen.At(column, row).attribute.background == background;
            }
            if (all) {
                rows.push_back(row);
            }
        }
        return rows;
    }

    testing::FakePlatform platform;
    Console console{platform};
    testing::ScriptedRandom random;
    GameContext context{console, random};
    std::vector<Screen> frames;
    std::vector<std::int64_t> frameTimesMs;

private:
    std::int64_t nextKeyMs_ = 0;
};

}  // namespace kvizomat::game
