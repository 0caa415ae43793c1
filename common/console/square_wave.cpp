// Square-wave synthesis. The level flips every half period, counted with an
// integer accumulator, so a frequency is exact on average at any sample
// rate and a change of frequency keeps the phase: consecutive tones join
// without a click.
#include "common/console/square_wave.h"

#include <algorithm>
#include <vector>

namespace kvizomat {

SquareWave::SquareWave(int sampleRateHz, std::int16_t amplitude) : sampleRateHz_(sampleRateHz), amplitude_(amplitude) {}

void SquareWave::SetTone(std::optional<int> frequencyHz, std::int64_t atSample) {
    if (frequencyHz && *frequencyHz <= 0) {
        frequencyHz.reset();
    }
    pending_.push_back({std::max(atSample, position_), frequencyHz});
}

void SquareWave::Beep(int frequencyHz, std::int64_t atSample, std::int64_t lengthSamples) {
    beepFrequencyHz_ = frequencyHz;
    beepStart_ = std::max(atSample, position_);
    beepEnd_ = beepStart_ + std::max<std::int64_t>(lengthSamples, 0);
    beepOscillator_ = {};
}

void SquareWave::ApplyChangesUpTo(std::int64_t sample) {
    while (!pending_.empty() && pending_.front().atSample <= sample) {
        if (!tone_) {
            // A tone after silence starts at the top of its wave.
            toneOscillator_ = {};
        }
        tone_ = pending_.front().frequencyHz;
        pending_.pop_front();
    }
}

std::optional<int> SquareWave::BeepAt(std::int64_t sample) const {
    if (sample >= beepStart_ && sample < beepEnd_) {
        return beepFrequencyHz_;
    }
    return std::nullopt;
}

std::int16_t SquareWave::Next(std::optional<int> frequencyHz, Oscillator& oscillator) const {
    if (!frequencyHz) {
        return 0;
    }
    const std::int16_t level = oscillator.high ? amplitude_ : static_cast<std::int16_t>(-amplitude_);
    // Above half the sample rate a square wave cannot be drawn; it stays
    // at the highest frequency that can.
    const std::int64_t halfPeriods = 2 * std::min(*frequencyHz, sampleRateHz_ / 2);
    oscillator.accumulator += halfPeriods;
    if (oscillator.accumulator >= sampleRateHz_) {
        oscillator.accumulator -= sampleRateHz_;
        oscillator.high = !oscillator.high;
    }
    return level;
}

void SquareWave::Render(std::span<std::int16_t> samples) {
    for (std::int16_t& sample : samples) {
        ApplyChangesUpTo(position_);
        const std::int16_t tone = Next(tone_, toneOscillator_);
        const std::optional<int> beep = BeepAt(position_);
        sample = beep ? Next(beep, beepOscillator_) : tone;
        ++position_;
    }
}

void SquareWave::Skip(std::int64_t count) {
    const std::int64_t end = position_ + std::max<std::int64_t>(count, 0);
    ApplyChangesUpTo(end);
    position_ = end;
}

bool SquareWave::Idle() const { return !tone_ && pending_.empty() && position_ >= beepEnd_; }

std::vector<std::int16_t> RenderTones(std::span<const ToneChange> changes, int sampleRateHz, std::int16_t amplitude,
                                      std::int64_t count) {
    SquareWave wave(sampleRateHz, amplitude);
    for (const ToneChange& change : changes) {
        wave.SetTone(change.frequencyHz, change.atSample);
    }
    std::vector<std::int16_t> samples(static_cast<std::size_t>(std::max<std::int64_t>(count, 0)));
    wave.Render(samples);
    return samples;
}

}  // namespace kvizomat
