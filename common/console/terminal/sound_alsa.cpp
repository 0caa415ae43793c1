// The speaker over ALSA: the only file that includes it. libasound is
// loaded on the opening thread (dlopen) rather than linked, so that its
// loading and relocation stay off the program's start; without it the
// speaker is silent, as without a device.
//
// Timing: sample 0 of a stream stands for a point of the monotonic
// timeline, and a tone change at time t starts at the sample of t, so a
// tone lasts exactly as many samples as milliseconds say. The samples of a
// moment are written kTimelineLag after it, which leaves room for changes
// stamped a little in the past (the paced timeline lags the clock), and the
// device holds kPrefill of silence ahead of them: together the small
// constant latency.
#include "common/console/terminal/speaker.h"

#include <dlfcn.h>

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

// The library's fixed name, the one Debian's libasound2 ships.
constexpr const char* kAlsaLibrary = "libasound.so.2";

// The functions of libasound the speaker calls, bound while it is loaded.
class Alsa {
public:
    // Loaded and complete, or nothing.
    static std::unique_ptr<Alsa> Load() {
        void* library = dlopen(kAlsaLibrary, RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            return nullptr;
        }
        std::unique_ptr<Alsa> alsa(new Alsa(library));
        if (!alsa->BindAll()) {
            return nullptr;
        }
        return alsa;
    }
    ~Alsa() { dlclose(library_); }
    Alsa(const Alsa&) = delete;
    Alsa& operator=(const Alsa&) = delete;

    decltype(&snd_lib_error_set_handler) libErrorSetHandler = nullptr;
    decltype(&snd_config_update_free_global) configUpdateFreeGlobal = nullptr;
    decltype(&snd_pcm_open) pcmOpen = nullptr;
    decltype(&snd_pcm_set_params) pcmSetParams = nullptr;
    decltype(&snd_pcm_close) pcmClose = nullptr;
    decltype(&snd_pcm_prepare) pcmPrepare = nullptr;
    decltype(&snd_pcm_writei) pcmWritei = nullptr;
    decltype(&snd_pcm_drop) pcmDrop = nullptr;
    decltype(&snd_pcm_drain) pcmDrain = nullptr;
    decltype(&snd_pcm_avail_update) pcmAvailUpdate = nullptr;
    decltype(&snd_pcm_nonblock) pcmNonblock = nullptr;

private:
    explicit Alsa(void* library) : library_(library) {}

    bool BindAll() {
        return Bind(libErrorSetHandler, "snd_lib_error_set_handler") &&
               Bind(configUpdateFreeGlobal, "snd_config_update_free_global") && Bind(pcmOpen, "snd_pcm_open") &&
               Bind(pcmSetParams, "snd_pcm_set_params") && Bind(pcmClose, "snd_pcm_close") &&
               Bind(pcmPrepare, "snd_pcm_prepare") && Bind(pcmWritei, "snd_pcm_writei") &&
               Bind(pcmDrop, "snd_pcm_drop") && Bind(pcmDrain, "snd_pcm_drain") &&
               Bind(pcmAvailUpdate, "snd_pcm_avail_update") && Bind(pcmNonblock, "snd_pcm_nonblock");
    }

    template <typename Function>
    bool Bind(Function& function, const char* name) {
        function = reinterpret_cast<Function>(dlsym(library_, name));
        return function != nullptr;
    }

    void* library_;
};

}  // namespace

struct Speaker::Device {
    // Declared first, so that it is unloaded last.
    std::unique_ptr<Alsa> alsa;
    snd_pcm_t* pcm = nullptr;
    SquareWave wave{kSampleRateHz, kAmplitude};
    bool running = false;
    Milliseconds origin{0};     // timeline time of sample 0
    Milliseconds lastSound{0};  // when the wave was last not idle
    std::vector<std::int16_t> chunk;

    std::int64_t SampleAt(Milliseconds time) const { return SamplesIn(time - origin); }

    void Start(Milliseconds firstChange, Milliseconds now) {
        if (alsa->pcmPrepare(pcm) < 0) {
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
        alsa->pcmWritei(pcm, silence.data(), static_cast<snd_pcm_uframes_t>(silence.size()));
    }

    void Stop() {
        alsa->pcmDrop(pcm);
        running = false;
    }

    // The device ran dry (the program was busy, or suspended): start it
    // again; what the wave has not rendered yet still comes.
    void Recover() {
        alsa->pcmPrepare(pcm);
        WriteSilence(SamplesIn(kPrefill));
    }

    void WriteUpTo(std::int64_t target) {
        const std::int64_t backlog = target - wave.Position() - SamplesIn(kMaxBacklog);
        if (backlog > 0) {
            wave.Skip(backlog);
        }
        snd_pcm_sframes_t room = alsa->pcmAvailUpdate(pcm);
        if (room == -EPIPE || room == -ESTRPIPE) {
            Recover();
            room = alsa->pcmAvailUpdate(pcm);
        }
        const std::int64_t count =
            std::min<std::int64_t>(std::max<snd_pcm_sframes_t>(room, 0), target - wave.Position());
        if (count <= 0) {
            return;
        }
        chunk.resize(static_cast<std::size_t>(count));
        wave.Render(chunk);
        if (alsa->pcmWritei(pcm, chunk.data(), chunk.size()) < 0) {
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

// The default device set up for the wave, or nothing where there is none
// (or no libasound).
std::unique_ptr<Speaker::Device> OpenDevice() {
    std::unique_ptr<Alsa> alsa = Alsa::Load();
    if (!alsa) {
        return nullptr;
    }
    alsa->libErrorSetHandler(IgnoreAlsaError);
    snd_pcm_t* pcm = nullptr;
    if (alsa->pcmOpen(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
        alsa->configUpdateFreeGlobal();
        return nullptr;
    }
    if (alsa->pcmSetParams(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kSampleRateHz, 1,
                           kDeviceLatencyUs) < 0) {
        alsa->pcmClose(pcm);
        alsa->configUpdateFreeGlobal();
        return nullptr;
    }
    auto device = std::make_unique<Speaker::Device>();
    device->alsa = std::move(alsa);
    device->pcm = pcm;
    return device;
}

}  // namespace

// Opening the device loads libasound, reads ALSA's configuration and,
// without a sound card, tries dozens of devices: milliseconds the first
// screen must not wait for, and nothing a program should do that will
// never sound. For a program that expects tones it starts once that
// screen is out (or at the first tone, if that comes first); for any
// other, at its first tone. It runs on a thread of its own, with every
// signal blocked there, so that signals keep reaching the program's own
// thread only.
Speaker::Speaker() = default;

Speaker::~Speaker() {
    if (Device* device = Opened()) {
        device->alsa->pcmClose(device->pcm);
        device->alsa->configUpdateFreeGlobal();
    }
}

void Speaker::ScreenShown() {
    screenShown_ = true;
    if (expected_) {
        StartOpening();
    }
}

void Speaker::ExpectSound() {
    expected_ = true;
    if (screenShown_) {
        StartOpening();
    }
}

void Speaker::StartOpening() {
    if (openingStarted_) {
        return;
    }
    openingStarted_ = true;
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

Speaker::Device* Speaker::Opened() {
    if (opening_.joinable()) {
        opening_.join();
    }
    return device_.get();
}

Speaker::Device* Speaker::Ready() {
    StartOpening();
    return Opened();
}

Speaker::Device* Speaker::ReadyWithoutWaiting() { return opened_.load(std::memory_order_acquire) ? Opened() : nullptr; }

void Speaker::SetTone(std::optional<int> frequencyHz, Milliseconds at, Milliseconds now) {
    // Silence before the first tone needs no device; the first tone waits
    // for the opening only if it comes within its first milliseconds (or
    // before the first screen, when it starts the opening itself), and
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
    device->alsa->pcmNonblock(device->pcm, 0);
    device->alsa->pcmDrain(device->pcm);
    device->running = false;
}

}  // namespace kvizomat
