// The speaker over ALSA: the only file that includes it.
//
// Timing: sample 0 of a stream stands for a point of the monotonic
// timeline, and a tone change at time t starts at the sample of t, so a
// tone lasts exactly as many samples as milliseconds say. The samples of a
// moment are written kTimelineLag after it, which leaves room for changes
// stamped a little in the past (the paced timeline lags the clock), and the
// device holds kPrefill of silence ahead of them: together the small
// constant latency.
#include "common/console/terminal/speaker.h"

#include <algorithm>
#include <csignal>
#include <array>
#include <cstdint>
#include <vector>

#include <alsa/asoundlib.h>

#include "common/console/square_wave.h"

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

namespace {

// The default device set up for the wave, or nothing where there is none.
std::unique_ptr<Speaker::Device> OpenDevice() {
    snd_lib_error_set_handler(IgnoreAlsaError);
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
        snd_config_update_free_global();
        return nullptr;
    }
    if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kSampleRateHz, 1,
                           kDeviceLatencyUs) < 0) {
        snd_pcm_close(pcm);
        snd_config_update_free_global();
        return nullptr;
    }
    auto device = std::make_unique<Speaker::Device>();
    device->pcm = pcm;
    return device;
}

}  // namespace

// Opening the device reads ALSA's configuration and, without a sound card,
// tries dozens of devices: milliseconds the first screen must not wait
// for. It runs on a thread of its own meanwhile, with every signal blocked
// there, so that signals keep reaching the program's own thread only.
Speaker::Speaker() {
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    opening_ = std::thread([this] {
        device_ = OpenDevice();
        opened_.store(true, std::memory_order_release);
    });
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

Speaker::~Speaker() {
    if (Device* device = Ready()) {
        snd_pcm_close(device->pcm);
        snd_config_update_free_global();
    }
}

Speaker::Device* Speaker::Ready() {
    if (opening_.joinable()) {
        opening_.join();
    }
    return device_.get();
}

Speaker::Device* Speaker::ReadyWithoutWaiting() {
    return opened_.load(std::memory_order_acquire) ? Ready() : nullptr;
}

void Speaker::SetTone(std::optional<int> frequencyHz, Milliseconds at, Milliseconds now) {
    // Silence before the first tone needs no device; the first tone waits
    // for the opening only if it comes within its first milliseconds, and
    // takes its place on the timeline all the same.
    Device* device = frequencyHz ? Ready() : ReadyWithoutWaiting();
    if (device == nullptr) {
        return;
    }
    if (!device->running) {
        if (!frequencyHz) {
            return;
        }
        device->Start(at, now);
    }
    device->wave.SetTone(frequencyHz, device->SampleAt(at));
}

void Speaker::Beep(Milliseconds now) {
    Device* device = Ready();
    if (device == nullptr) {
        return;
    }
    if (!device->running) {
        device->Start(now, now);
    }
    device->wave.Beep(kBeepFrequencyHz, device->SampleAt(now), SamplesIn(kBeepLength));
}

std::optional<Milliseconds> Speaker::Feed(Milliseconds now) {
    // A device still being opened has not been started: nothing to feed.
    Device* device = ReadyWithoutWaiting();
    if (device == nullptr || !device->running) {
        return std::nullopt;
    }
    device->WriteUpTo(device->SampleAt(now - kTimelineLag));
    if (device->Quiet(now)) {
        device->Stop();
        return std::nullopt;
    }
    return kFeedInterval;
}

void Speaker::Finish(Milliseconds now) {
    Device* device = ReadyWithoutWaiting();
    if (device == nullptr || !device->running) {
        return;
    }
    device->wave.SetTone(std::nullopt, device->SampleAt(now));
    device->WriteUpTo(device->SampleAt(now));
    snd_pcm_nonblock(device->pcm, 0);
    snd_pcm_drain(device->pcm);
    device->running = false;
}

}  // namespace kvizomat
