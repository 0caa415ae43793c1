// The PC speaker as samples: a square wave whose tone changes at given
// sample positions. It is a pure function of the tone changes, so a tone's
// length in samples and its frequency are tested exactly, without a sound
// device; the sound backend only decides when to render and where the
// samples go.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

namespace kvizomat {

struct ToneChange {
    std::int64_t atSample = 0;
    std::optional<int> frequencyHz;  // nothing: silence
};

class SquareWave {
public:
    SquareWave(int sampleRateHz, std::int16_t amplitude);

    int SampleRateHz() const { return sampleRateHz_; }
    // The position of the next sample Render produces.
    std::int64_t Position() const { return position_; }

    // From the sample on, the wave has this tone. Changes come in time
    // order; one at or before the position takes effect at the position.
    void SetTone(std::optional<int> frequencyHz, std::int64_t atSample);
    // A beep over the tone for the given samples; a later beep replaces it.
    void Beep(int frequencyHz, std::int64_t atSample, std::int64_t lengthSamples);

    // Fills the span with the next samples.
    void Render(std::span<std::int16_t> samples);
    // Moves on without producing samples (a device that lost time).
    void Skip(std::int64_t count);

    // Whether nothing sounds from the position on and nothing is to come.
    bool Idle() const;

private:
    struct Oscillator {
        std::int64_t accumulator = 0;
        bool high = true;
    };
    std::int16_t Next(std::optional<int> frequencyHz, Oscillator& oscillator) const;
    void ApplyChangesUpTo(std::int64_t sample);
    std::optional<int> BeepAt(std::int64_t sample) const;

    int sampleRateHz_;
    std::int16_t amplitude_;
    std::int64_t position_ = 0;
    std::optional<int> tone_;
    std::deque<ToneChange> pending_;
    Oscillator toneOscillator_;
    int beepFrequencyHz_ = 0;
    std::int64_t beepStart_ = 0;
    std::int64_t beepEnd_ = 0;
    Oscillator beepOscillator_;
};

// Renders count samples of the changes from sample 0 on.
std::vector<std::int16_t> RenderTones(std::span<const ToneChange> changes, int sampleRateHz, std::int16_t amplitude,
                                      std::int64_t count);

}  // namespace kvizomat
