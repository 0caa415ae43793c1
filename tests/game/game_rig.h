// One game on the test double as a value: the platform, the console, the
// random draws and the context wired together, every presented frame kept
// with its virtual time, and keys scheduled one after another so that each
// read shows the screen first. A fixture holds one (GameRigTest, or
// GamePlayTest in a scratch folder); a table's row builds its own.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/console/colors.h"
#include "common/console/console.h"
#include "common/console/cp852.h"
#include "common/console/keys.h"
#include "common/console/program_end.h"
#include "common/console/screen.h"
#include "common/console/test_double/fake_platform.h"
#include "game/context.h"
#include "game/hall_of_fame.h"
#include "game/options.h"
#include "game/question_bank.h"
#include "tests/support/scratch_folder.h"

namespace kvizomat::testing {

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

// A row built from UTF-8 texts at their columns, for golden screens.
inline std::string RowOf(std::initializer_list<std::pair<int, std::string_view>> pieces) {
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

// The rows (from, to inclusive) whose cells from fromColumn to toColumn
// stand on the given background.
inline std::vector<int> RowsOnBackground(const Screen& screen, int fromRow, int toRow, int fromColumn, int toColumn,
                                         int background) {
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

// A question with four different options, B correct.
inline game::Question SampleQuestion() {
    return {"Hlavne mesto Slovenska?", "Praha", "Bratislava", "Viedne", "Budapest", "Bratislava", "Bratislava"};
}

class GameRig {
public:
    // Its own scripted draws, none or the ones given.
    explicit GameRig(std::vector<int> draws = {}) : random(std::move(draws)), context(console, random) { KeepFrames(); }
    // Draws from another source: a seeded generator, or one script that
    // several rigs take their draws from in turn.
    explicit GameRig(RandomSource& source) : context(console, source) { KeepFrames(); }
    GameRig(const GameRig&) = delete;
    GameRig& operator=(const GameRig&) = delete;

    // The key script a while after the previous scheduled keys.
    FakePlatform& Later(std::int64_t gapMs = 100) {
        nextKeyMs_ += gapMs;
        return platform.At(nextKeyMs_);
    }
    // A key that arrives only after the program has waited for it, however
    // long it paused before: every key read then leaves a frame to look at.
    GameRig& PressAfterWait(std::uint8_t code) {
        Later(kLongAfterMs).Press(code);
        return *this;
    }
    GameRig& PressAfterWait(Scan scan) {
        Later(kLongAfterMs).Press(scan);
        return *this;
    }
    GameRig& Repeat(std::uint8_t code, int times) {
        for (int i = 0; i < times; ++i) {
            PressAfterWait(code);
        }
        return *this;
    }

    // Draws the four options and the answer prompt the way the question
    // screen leaves them, the cursor waiting after the prompt.
    void ShowQuestion(const game::Question& question, int optionColor = kLightGrey) {
        context.question = question;
        console.SetTextColor(optionColor);
        for (int index = 0; index < 4; ++index) {
            const game::OptionPlace& place = game::kOptionPlaces[static_cast<std::size_t>(index)];
            console.MoveCursor(place.column, place.row);
            console.Write(std::string{place.letter, ':', ' '} + std::string(game::OptionText(question, index)));
        }
        console.MoveCursor(1, game::kAnswerPromptRow);
        console.Write("Tvoja odpoved:");
        console.MoveCursor(game::kAnswerColumn, game::kAnswerPromptRow);
    }

    const Screen& screen() const { return console.screen(); }
    // The screen as it stood when the program last waited (for a key or a pause).
    const Screen& LastFrame() const { return frames.back(); }

    std::optional<DelayEvent> FirstDelayOf(std::int64_t durationMs) const {
        for (const DelayEvent& delay : platform.Delays()) {
            if (delay.durationMs == durationMs) {
                return delay;
            }
        }
        return std::nullopt;
    }
    // The last frame shown at a virtual time: for a pause, what it showed.
    const Screen& ShownAt(std::int64_t timeMs) const {
        const Screen* found = nullptr;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            if (frameTimesMs[i] == timeMs) {
                found = &frames[i];
            }
        }
        EXPECT_NE(found, nullptr) << "no frame at " << timeMs << " ms";
        return found != nullptr ? *found : frames.back();
    }
    // What the first pause of a length showed, and what the screen showed
    // right after it.
    const Screen& ShownDuringFirstPauseOf(std::int64_t durationMs) const {
        return ShownAt(FirstDelayOf(durationMs).value_or(DelayEvent{}).startMs);
    }
    const Screen& ShownAfterFirstPauseOf(std::int64_t durationMs) const {
        return ShownAt(FirstDelayOf(durationMs).value_or(DelayEvent{}).startMs + durationMs);
    }

    // The last frame before the first one in 40 columns: the question
    // screen as the answer left it, before an outcome announced its sum.
    Screen LastFrameBeforeColumns40() const {
        Screen last;
        for (const Screen& frame : frames) {
            if (frame.Mode() == ScreenMode::Columns40) {
                break;
            }
            last = frame;
        }
        return last;
    }

    // The first frame shown right after the first pause of a length (the
    // frame after the pause); none when there was no such pause.
    const Screen* FrameAfterPause(std::int64_t durationMs) const {
        const std::optional<DelayEvent> pause = FirstDelayOf(durationMs);
        if (!pause) {
            return nullptr;
        }
        for (std::size_t i = 0; i < frames.size(); ++i) {
            if (frameTimesMs[i] == pause->startMs + durationMs) {
                return &frames[i];
            }
        }
        return nullptr;
    }

    FakePlatform platform;
    Console console{platform};
    ScriptedRandom random;
    game::GameContext context;
    std::vector<Screen> frames;
    std::vector<std::int64_t> frameTimesMs;

private:
    static constexpr std::int64_t kLongAfterMs = 100000;

    void KeepFrames() {
        platform.OnPresent([this](const Screen& shown, std::int64_t nowMs) {
            frames.push_back(shown);
            frameTimesMs.push_back(nowMs);
        });
    }

    std::int64_t nextKeyMs_ = 0;
};

// The rig as a test fixture.
class GameRigTest : public ::testing::Test, public GameRig {};

// A game in a fresh folder of its own with an empty hall of fame and a
// player, and the draws of whole levels.
class GamePlayTest : public GameRigTest {
protected:
    void SetUp() override {
        PutHallOfFame("");
        context.state.playerName = "Fero";
    }

    static void PutHallOfFame(std::string_view bytes) {
        std::ofstream(std::string(game::kHallOfFameFileName), std::ios::binary) << bytes;
    }
    static std::string HallOfFameBytes() {
        std::ifstream in(std::string(game::kHallOfFameFileName), std::ios::binary);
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

    static const BankVersion& PlainBank(int level, int entry) { return BuiltinBankEntry(level, entry).plain; }
    static char WrongLetterFor(char correct) { return static_cast<char>('A' + (correct - 'A' + 1) % 4); }

    // The cells of a row from one column to another as UTF-8, blanks kept.
    std::string Region(int row, int fromColumn, int toColumn) const {
        return RegionText(console.screen(), row, fromColumn, toColumn);
    }
    const Cell& At(int column, int row) const { return console.screen().At(column, row); }
    // The game's folder as a whole path, as the error lines name it.
    const std::filesystem::path& Folder() const { return scratch_.path(); }

private:
    ScratchFolder scratch_;
};

}  // namespace kvizomat::testing
