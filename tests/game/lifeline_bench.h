// A question screen as the answer prompt leaves it, for the lifelines to run
// on: the options on rows 10 and 11, the prompt on row 13 and the cursor
// waiting at column 15. Keys can be typed one per wait, so that every key
// read leaves a frame of the screen to look at.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/keys.h"
#include "common/screen.h"
#include "common/test_double/fake_platform.h"
#include "game/context.h"

namespace kvizomat::game::testing {

using kvizomat::testing::FakePlatform;

class LifelineBench {
public:
    explicit LifelineBench(RandomSource& random) : context(console, random) {
        platform.OnPresent([this](const Screen& screen, std::int64_t) { frames.push_back(screen); });
    }

    // Draws the four options the way the question screen shows them.
    void ShowQuestion(const Question& question, int optionColor = 7) {
        context.question = question;
        console.SetTextColor(optionColor);
        const std::string texts[] = {question.optionA, question.optionB, question.optionC, question.optionD};
        const int columns[] = {1, 20, 1, 20};
        const int rows[] = {10, 10, 11, 11};
        for (int index = 0; index < 4; ++index) {
            console.MoveCursor(columns[index], rows[index]);
            console.Write(std::string(1, static_cast<char>('A' + index)) + ": " + texts[index]);
        }
        console.MoveCursor(1, 13);
        console.Write("Tvoja odpoved:");
        console.MoveCursor(15, 13);
    }

    // A key that arrives only after the program has waited for it.
    LifelineBench& Later(std::uint8_t code) {
        platform.At(NextKeyMs()).Press(code);
        return *this;
    }
    LifelineBench& Later(Scan scan) {
        platform.At(NextKeyMs()).Press(scan);
        return *this;
    }

    const Screen& screen() const { return console.screen(); }
    // The frame shown when the program waited for its last key.
    const Screen& LastFrame() const { return frames.back(); }

    FakePlatform platform;
    Console console{platform};
    GameContext context;
    std::vector<Screen> frames;

private:
    std::int64_t NextKeyMs() {
        keyMs_ += 100000;
        return keyMs_;
    }

    std::int64_t keyMs_ = 0;
};

// A question with four different options, B correct.
inline Question SampleQuestion() {
    return {"Hlavne mesto Slovenska?", "Praha", "Bratislava", "Viedne", "Budapest", "Bratislava", "Bratislava"};
}

}  // namespace kvizomat::game::testing
