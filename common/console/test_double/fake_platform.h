// The console's test double: a virtual clock that jumps, a scripted keyboard
// whose keys can be typed at chosen virtual times, a log of tones and delays,
// and a hook at every presented frame. A whole game runs on it in
// milliseconds with its timing checked exactly.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/console/keys.h"
#include "common/console/platform.h"
#include "common/console/random.h"
#include "common/console/screen.h"

namespace kvizomat::testing {

// A blocking read found no key left in the script: the test fails at once
// instead of hanging.
class ScriptExhausted : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ToneEvent {
    std::int64_t startMs = 0;
    int frequencyHz = 0;
    std::int64_t durationMs = 0;
    friend bool operator==(const ToneEvent&, const ToneEvent&) = default;
};

struct DelayEvent {
    std::int64_t startMs = 0;
    std::int64_t durationMs = 0;
    friend bool operator==(const DelayEvent&, const DelayEvent&) = default;
};

// A run of tones the console told ahead, where it began, and whether its
// end was told.
struct ToneRunEvent {
    std::int64_t startMs = 0;
    ToneRun run;
    bool ended = false;
    friend bool operator==(const ToneRunEvent&, const ToneRunEvent&) = default;
};

class FakePlatform final : public Platform {
public:
    // Key script. Keys are available from the virtual time given by At()
    // (0 unless said otherwise: typed ahead, waiting in the buffer).
    FakePlatform& At(std::int64_t timeMs);
    // Ordinary keys, given as UTF-8 text and typed as their CP852 codes.
    FakePlatform& Type(std::string_view utf8);
    FakePlatform& Press(std::uint8_t code);
    FakePlatform& Press(Scan scan);
    FakePlatform& Enter() { return Press(kKeyEnter); }
    bool ScriptDone() const { return next_ == script_.size(); }

    // Observation.
    std::int64_t NowMs() const { return nowMs_; }
    const std::vector<DelayEvent>& Delays() const { return delays_; }
    // Closed tones; a tone still sounding is closed at the current time.
    std::vector<ToneEvent> Tones() const;
    const std::vector<ToneRunEvent>& ToneRuns() const { return runs_; }
    int BellCount() const { return bells_; }
    int PresentCount() const { return presents_; }
    void OnPresent(std::function<void(const Screen&, std::int64_t nowMs)> hook) { onPresent_ = std::move(hook); }
    void SetTimeOfDayHundredths(int hundredths) { timeOfDayBase_ = hundredths; }
    // Every presented frame costs this much virtual time, as drawing on a
    // real terminal does; pacing must absorb it.
    void SetPresentCostMs(std::int64_t costMs) { presentCostMs_ = costMs; }

    // Platform.
    void Present(const Screen& screen) override;
    void CollectKeys(KeyBuffer& buffer) override;
    void WaitForKeys(KeyBuffer& buffer) override;
    void SleepUntil(Milliseconds deadline, KeyBuffer& buffer) override;
    Milliseconds Now() override { return Milliseconds{nowMs_}; }
    int TimeOfDayHundredths() override;
    void SetTone(std::optional<int> frequencyHz, Milliseconds at) override;
    void Bell() override { ++bells_; }
    void BeginToneRun(const ToneRun& run, Milliseconds at) override { runs_.push_back({at.count(), run, false}); }
    void EndToneRun() override;
    void TakeText(bool taking) override { takingText_ = taking; }
    bool TakingText() const { return takingText_; }
    void UsePlainLetters(bool plain) override { plainLetters_ = plain; }
    // What the program last said of its letters; nothing before it said.
    std::optional<bool> PlainLetters() const { return plainLetters_; }

private:
    struct ScriptedKey {
        std::int64_t availableMs = 0;
        std::uint8_t code = 0;
    };

    std::vector<ScriptedKey> script_;
    std::size_t next_ = 0;
    std::int64_t scriptTimeMs_ = 0;
    std::int64_t nowMs_ = 0;
    int timeOfDayBase_ = 12 * 360000;
    std::vector<DelayEvent> delays_;
    std::vector<ToneEvent> tones_;
    std::optional<ToneEvent> sounding_;
    std::vector<ToneRunEvent> runs_;
    int bells_ = 0;
    int presents_ = 0;
    bool takingText_ = false;
    std::optional<bool> plainLetters_;
    std::int64_t presentCostMs_ = 0;
    std::function<void(const Screen&, std::int64_t)> onPresent_;
};

// Random numbers given by the test, in order; a draw past the script or out
// of its bound fails the test at once.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<int> values = {}) : values_(std::move(values)) {}
    void Add(int value) { values_.push_back(value); }
    void Reseed(std::uint32_t seed) override { seeds_.push_back(seed); }
    int Below(int bound) override;
    const std::vector<std::uint32_t>& Seeds() const { return seeds_; }
    // The bound of every draw, in order: a value in range says nothing of
    // how wide the range was.
    const std::vector<int>& Bounds() const { return bounds_; }
    bool Done() const { return next_ == values_.size(); }

private:
    std::vector<int> values_;
    std::size_t next_ = 0;
    std::vector<std::uint32_t> seeds_;
    std::vector<int> bounds_;
};

// A row of the screen as UTF-8 with its trailing blanks, exactly the given
// columns (1-based, inclusive), for comparing a region.
std::string RegionText(const Screen& screen, int row, int fromColumn, int toColumn);

}  // namespace kvizomat::testing
