// The speaker over ALSA: the only file that includes it.
//
// Timing: sample 0 of a stream stands for a point of the monotonic
// timeline, and a tone change at time t starts at the sample of t, so a
// tone lasts exactly as many samples as milliseconds say. The samples of a
// moment are written kTimelineLag after it, which leaves room for changes
// stamped a little in the past (the paced timeline lags the clock), and the
// device holds kPrefill of silence ahead of them: together the small
// constant latency.
#include "common/terminal/speaker.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include <alsa/asoundlib.h>

#include "common/square_wave.h"

namespace kvizomat {
namespace {

using Milliseconds = std::chrono::milliseconds;

constexpr int kSampleRateHz = 48000;
constexpr std::int16_t kAmplitude = 6000;
constexpr unsigned kDeviceLatencyUs = 80000;
constexpr Milliseconds kTimelineLag{20};
constexpr Milliseconds kPrefill{30};
constexpr Milliseconds kFeedInterval{10};
// Samples not yet written when the device fell behind further than this
// are dropped, so a stall never turns into a lasting delay.
constexpr Milliseconds kMaxBacklog{100};
// After this much silence the stream stops, so an idle program does not
// wake up to feed it.
constexpr Milliseconds kStopAfterSilence{1000};
constexpr int kBeepFrequencyHz = 896;
constexpr Milliseconds kBeepLength{200};

std::int64_t SamplesIn(Milliseconds time) { return time.count() * kSampleRateHz / 1000; }

// ALSA reports problems on standard error, which would land in the middle
// of the screen.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

struct Speaker::Device {
    snd_pcm_t* pcm = nullptr;
    SquareWave wave{kSampleRateHz, kAmplitude};
    bool running = false;
    Milliseconds origin{0};          // timeline time of sample 0
    Milliseconds lastSound{0};       // when the wave was last not idle
    std::vector<std::int16_t> chunk;

    std::int64_t SampleAt(Milliseconds time) const { return SamplesIn(time - origin); }

    void Start(Milliseconds firstChange, Milliseconds now) {
        if (snd_pcm_prepare(pcm) < 0) {
            return;
        }
        origin = std::min(firstChange, now - kTimelineLag);
        wave = SquareWave(kSampleRateHz, kAmplitude);
        running = true;
        lastSound = now;
        WriteSilence(SamplesIn(kPrefill));
    }

    void WriteSilence(std::int64_t count) {
        std::vector<std::int16_t> silence(static_cast<std::size_t>(count), 0);
        snd_pcm_writei(pcm, silence.data(), static_cast<snd_pcm_uframes_t>(silence.size()));
    }

    void Stop() {
        snd_pcm_drop(pcm);
        running = false;
    }

    // The device ran dry (the program was busy, or suspended): start it
    // again; what the wave has not rendered yet still comes.
    void Recover() {
        snd_pcm_prepare(pcm);
        WriteSilence(SamplesIn(kPrefill));
    }

    void WriteUpTo(std::int64_t target) {
        const std::int64_t backlog = target - wave.Position() - SamplesIn(kMaxBacklog);
        if (backlog > 0) {
            wave.Skip(backlog);
        }
        snd_pcm_sframes_t room = snd_pcm_avail_update(pcm);
        if (room == -EPIPE || room == -ESTRPIPE) {
            Recover();
            room = snd_pcm_avail_update(pcm);
        }
        const std::int64_t count = std::min<std::int64_t>(std::max<snd_pcm_sframes_t>(room, 0), target - wave.Position());
        if (count <= 0) {
            return;
        }
        chunk.resize(static_cast<std::size_t>(count));
        wave.Render(chunk);
        if (snd_pcm_writei(pcm, chunk.data(), chunk.size()) < 0) {
            Recover();
        }
    }

    // Everything the stream holds has been silence for a while.
    bool Quiet(Milliseconds now) {
        if (!wave.Idle()) {
            lastSound = now;
            return false;
        }
        return now - lastSound >= kStopAfterSilence;
    }
};

Speaker::Speaker() {
    snd_lib_error_set_handler(IgnoreAlsaError);
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
        snd_config_update_free_global();
        return;
    }
    if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kSampleRateHz, 1,
                           kDeviceLatencyUs) < 0) {
        snd_pcm_close(pcm);
        snd_config_update_free_global();
        return;
    }
    device_ = std::make_unique<Device>();
    device_->pcm = pcm;
}

Speaker::~Speaker() {
    if (device_) {
        snd_pcm_close(device_->pcm);
        snd_config_update_free_global();
    }
}

void Speaker::SetTone(std::optional<int> frequencyHz, Milliseconds at, Milliseconds now) {
    if (!device_) {
        return;
    }
    if (!device_->running) {
        if (!frequencyHz) {
            return;
        }
        device_->Start(at, now);
    }
    device_->wave.SetTone(frequencyHz, device_->SampleAt(at));
}

void Speaker::Beep(Milliseconds now) {
    if (!device_) {
        return;
    }
    if (!device_->running) {
        device_->Start(now, now);
    }
    device_->wave.Beep(kBeepFrequencyHz, device_->SampleAt(now), SamplesIn(kBeepLength));
}

std::optional<Milliseconds> Speaker::Feed(Milliseconds now) {
    if (!device_ || !device_->running) {
        return std::nullopt;
    }
    device_->WriteUpTo(device_->SampleAt(now - kTimelineLag));
    if (device_->Quiet(now)) {
        device_->Stop();
        return std::nullopt;
    }
    return kFeedInterval;
}

void Speaker::Finish(Milliseconds now) {
    if (!device_ || !device_->running) {
        return;
    }
    device_->wave.SetTone(std::nullopt, device_->SampleAt(now));
    device_->WriteUpTo(device_->SampleAt(now));
    snd_pcm_nonblock(device_->pcm, 0);
    snd_pcm_drain(device_->pcm);
    device_->running = false;
}

}  // namespace kvizomat
