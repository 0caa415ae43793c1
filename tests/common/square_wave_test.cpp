// The speaker's square wave: frequencies by zero crossings, tone lengths in
// samples, joins between tones, the beep, and changes that come late.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "common/console/square_wave.h"

namespace kvizomat {
namespace {

constexpr std::int16_t kAmplitude = 1000;

// Sign changes between consecutive non-silent samples.
int ZeroCrossings(const std::vector<std::int16_t>& samples, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    int crossings = 0;
    to = std::min(to, samples.size());
    for (std::size_t i = from + 1; i < to; ++i) {
        if ((samples[i - 1] < 0) != (samples[i] < 0) && samples[i - 1] != 0 && samples[i] != 0) {
            ++crossings;
        }
    }
    return crossings;
}

std::int64_t Sounding(const std::vector<std::int16_t>& samples) {
    std::int64_t count = 0;
    for (const std::int16_t sample : samples) {
        count += sample != 0 ? 1 : 0;
    }
    return count;
}

TEST(SquareWave, SoundsTheFrequencyItIsGiven) {
    struct Case {
        int frequencyHz;
        int sampleRateHz;
    };
    const Case cases[] = {{1000, 48000}, {440, 48000}, {37, 48000}, {3000, 44100}, {523, 44100}, {8000, 48000}};
    for (const Case& c : cases) {
        const ToneChange changes[] = {{0, c.frequencyHz}};
        const auto samples = RenderTones(changes, c.sampleRateHz, kAmplitude, c.sampleRateHz);
        // Two crossings a period; counting from the first sample loses at
        // most the one at the very end.
        const int crossings = ZeroCrossings(samples);
        EXPECT_GE(crossings, 2 * c.frequencyHz - 1) << "hz=" << c.frequencyHz << " rate=" << c.sampleRateHz;
        EXPECT_LE(crossings, 2 * c.frequencyHz) << "hz=" << c.frequencyHz << " rate=" << c.sampleRateHz;
        for (const std::int16_t sample : samples) {
            ASSERT_EQ(std::abs(sample), kAmplitude) << "hz=" << c.frequencyHz;
        }
    }
}

TEST(SquareWave, AToneLastsExactlyItsSamples) {
    struct Case {
        std::int64_t startSample;
        std::int64_t lengthSamples;
    };
    const Case cases[] = {{0, 336}, {100, 1}, {4800, 24000}, {17, 2399}};
    for (const Case& c : cases) {
        const ToneChange changes[] = {{c.startSample, 1000}, {c.startSample + c.lengthSamples, std::nullopt}};
        const auto samples = RenderTones(changes, 48000, kAmplitude, c.startSample + c.lengthSamples + 500);
        EXPECT_EQ(Sounding(samples), c.lengthSamples) << "start=" << c.startSample;
        EXPECT_EQ(samples[static_cast<std::size_t>(c.startSample)], kAmplitude) << "start=" << c.startSample;
        if (c.startSample > 0) {
            EXPECT_EQ(samples[static_cast<std::size_t>(c.startSample - 1)], 0) << "start=" << c.startSample;
        }
    }
}

TEST(SquareWave, ConsecutiveTonesJoinWithoutAGapOrAShortHalfWave) {
    // 1200 Hz at 48 kHz: 20 samples a half wave; then 600 Hz: 40.
    const ToneChange changes[] = {{0, 1200}, {30, 600}, {200, std::nullopt}};
    const auto samples = RenderTones(changes, 48000, kAmplitude, 260);
    EXPECT_EQ(Sounding(samples), 200);
    // The half wave under way at the change goes on at the new frequency's
    // pace: no run of a level is shorter than the old half wave.
    int run = 1;
    for (std::size_t i = 1; i < 200; ++i) {
        if (samples[i] == samples[i - 1]) {
            ++run;
            continue;
        }
        EXPECT_GE(run, 20) << "at sample " << i;
        run = 1;
    }
}

TEST(SquareWave, ABeepSoundsOverTheToneAndGivesItBack) {
    SquareWave wave(48000, kAmplitude);
    wave.SetTone(1000, 0);
    wave.Beep(2000, 480, 960);
    std::vector<std::int16_t> samples(4800);
    wave.Render(samples);
    EXPECT_EQ(Sounding(samples), 4800);
    // 2000 Hz for 20 ms: 80 crossings; 1000 Hz before and after.
    EXPECT_NEAR(ZeroCrossings(samples, 480, 1440), 80, 1);
    EXPECT_NEAR(ZeroCrossings(samples, 1440, 4800), 2.0 * 1000 * 3360 / 48000, 1);

    SquareWave silent(48000, kAmplitude);
    silent.Beep(896, 100, 50);
    std::vector<std::int16_t> beep(400);
    silent.Render(beep);
    EXPECT_EQ(Sounding(beep), 50);
    EXPECT_TRUE(silent.Idle());
}

TEST(SquareWave, ALateChangeStartsAtTheCurrentSample) {
    SquareWave wave(48000, kAmplitude);
    std::vector<std::int16_t> first(100);
    wave.Render(first);
    wave.SetTone(1000, 40);  // already rendered: starts now
    wave.SetTone(std::nullopt, 150);
    std::vector<std::int16_t> second(100);
    wave.Render(second);
    EXPECT_EQ(Sounding(first), 0);
    EXPECT_EQ(Sounding(second), 50);
    EXPECT_EQ(second[0], kAmplitude);
}

TEST(SquareWave, SkippingKeepsTheTimeline) {
    SquareWave wave(48000, kAmplitude);
    wave.SetTone(1000, 10);
    wave.SetTone(std::nullopt, 1000);
    wave.Skip(500);
    EXPECT_EQ(wave.Position(), 500);
    EXPECT_FALSE(wave.Idle());
    std::vector<std::int16_t> rest(600);
    wave.Render(rest);
    EXPECT_EQ(Sounding(rest), 500);
    EXPECT_TRUE(wave.Idle());
}

TEST(SquareWave, NoFrequencyAndNonPositiveFrequenciesAreSilent) {
    const ToneChange changes[] = {{0, 0}, {10, -5}, {20, std::nullopt}};
    const auto samples = RenderTones(changes, 48000, kAmplitude, 100);
    EXPECT_EQ(Sounding(samples), 0);
}

}  // namespace
}  // namespace kvizomat
