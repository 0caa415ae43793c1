// What the benchmarks run, shared by the scene program (on the real
// terminal) and the runner (on the test double, for the nominal figures):
// the paced sequence, the scripted level and a random source that gives
// the same draws in every run.
#pragma once

#include <cstdint>
#include <vector>

#include "common/console/console.h"
#include "common/console/random.h"
#include "common/console/screen.h"
#include "game/context.h"

namespace kvizomat::bench {

// Reseeding from the clock would make every run draw anew; this source
// restarts the same sequence at every reseed.
class RepeatingRandom final : public RandomSource {
public:
    void Reseed(std::uint32_t) override { inner_.Reseed(kSeed); }
    int Below(int bound) override { return inner_.Below(bound); }

private:
    static constexpr std::uint32_t kSeed = 20011;
    SeededRandom inner_{kSeed};
};

// The paced sequence: a 60-character slide-in with sound on, 50 delays of
// 15 ms, the rising motif and the first 50 symbols of the winning drawing.
void PacedSequence(game::GameContext& context);

// One level from the built-in bank with the fifty-fifty, then "LEVELEND"
// on row 25 and a wait for a key. Keys: F1, Enter, the answer, any key.
void ScriptedLevel(game::GameContext& context);

// The level scene: "READY" on row 1, a start key, then the scripted level.
void ScriptedLevelScene(game::GameContext& context);

// Settings for both: the defaults with sound on and the built-in questions.
Settings BenchSettings();

}  // namespace kvizomat::bench
