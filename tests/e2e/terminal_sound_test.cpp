// The speaker on a real sound path: ALSA's file plugin (under a test
// configuration) keeps every sample the program played, so tone lengths,
// the pauses between tones and the frequencies are measured exactly; and
// without a device the same scene keeps its timing and prints nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <unistd.h>
#include <vector>

#include "e2e/e2e_support.h"

namespace kvizomat::e2e {
namespace {

constexpr int kSampleRateHz = 48000;
constexpr int kSamplesPerMs = kSampleRateHz / 1000;

struct SoundRun {
    std::size_t start = 0;
    std::size_t length = 0;
};

// Stretches of sound between stretches of silence.
std::vector<SoundRun> SoundingRuns(const std::vector<std::int16_t>& samples) {
    std::vector<SoundRun> runs;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (samples[i] == 0) {
            continue;
        }
        if (runs.empty() || runs.back().start + runs.back().length != i) {
            runs.push_back({i, 0});
        }
        ++runs.back().length;
    }
    return runs;
}

int Crossings(const std::vector<std::int16_t>& samples, const SoundRun& run) {
    int crossings = 0;
    for (std::size_t i = run.start + 1; i < run.start + run.length; ++i) {
        crossings += (samples[i] < 0) != (samples[i - 1] < 0) ? 1 : 0;
    }
    return crossings;
}

std::vector<std::int16_t> ReadSamples(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const auto low = static_cast<std::uint8_t>(bytes[2 * i]);
        const auto high = static_cast<std::uint8_t>(bytes[2 * i + 1]);
        samples[i] = static_cast<std::int16_t>(low | high << 8);
    }
    return samples;
}

// sox's estimate of the fundamental, after a low-pass filter that leaves
// little more of a 1000 Hz square wave than its sine.
double SoxFrequency(const std::filesystem::path& raw, const SoundRun& run) {
    const std::string command = "sox -t raw -r 48000 -e signed -b 16 -c 1 '" + raw.string() + "' -n trim " +
                                std::to_string(run.start) + "s " + std::to_string(run.length) +
                                "s sinc -1500 stat 2>&1 | sed -n 's/^Rough *frequency: *//p'";
    return std::atof(RunCommand({"/bin/sh", "-c", command}).c_str());
}

Launch ToneScene(const TemporaryFolder& folder, const std::string& alsaConfiguration) {
    const std::filesystem::path configuration = folder.path() / "asound.conf";
    std::ofstream(configuration) << alsaConfiguration;
    Launch launch = DemoScene("tone");
    launch.workingDirectory = folder.path();
    launch.environment.push_back("ALSA_CONFIG_PATH=" + configuration.string());
    return launch;
}

TEST(TerminalSound, TonesLastTheirSamplesAtTheirFrequencies) {
    TemporaryFolder folder;
    const std::filesystem::path raw = folder.path() / "speaker.raw";
    TmuxSession session(ToneScene(folder, "pcm.!default { type file slave.pcm \"sink\" file \"" + raw.string() +
                                              "\" format \"raw\" }\npcm.sink { type null }\n"));
    const std::optional<ExitStatus> status = session.WaitForExit();
    ASSERT_TRUE(status) << session.Capture();
    EXPECT_EQ(status->code, 0);
    EXPECT_EQ(session.CaptureAll(), "READY\n");

    const std::vector<std::int16_t> samples = ReadSamples(raw);
    const std::vector<SoundRun> runs = SoundingRuns(samples);
    ASSERT_EQ(runs.size(), 4u) << "samples: " << samples.size();
    // 1000 Hz for 500 ms, a paced pause of 200 ms, 2000 Hz for 7 ms.
    EXPECT_EQ(runs[0].length, 500u * kSamplesPerMs);
    EXPECT_EQ(runs[1].start - (runs[0].start + runs[0].length), 200u * kSamplesPerMs);
    EXPECT_EQ(runs[1].length, 7u * kSamplesPerMs);
    EXPECT_NEAR(Crossings(samples, runs[0]), 2.0 * 1000 / 2, 1);
    EXPECT_NEAR(Crossings(samples, runs[1]), 2.0 * 2000 * 7 / 1000, 1);
    EXPECT_NEAR(SoxFrequency(raw, runs[0]), 1000.0, 100.0);
    // The bell: a short beep of its own after the tones.
    EXPECT_GT(runs[2].length, 0u);
    EXPECT_LT(runs[2].length, 500u * kSamplesPerMs);
    // After a long silence the sound comes back just as exact.
    EXPECT_EQ(runs[3].length, 100u * kSamplesPerMs);
    EXPECT_NEAR(Crossings(samples, runs[3]), 2.0 * 500 / 10, 1);
}

// CPU time of a process so far, from /proc.
std::chrono::milliseconds CpuTime(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string field;
    for (int index = 1; index <= 13 && stat >> field; ++index) {
    }
    long user = 0;
    long system = 0;
    stat >> user >> system;
    return std::chrono::milliseconds((user + system) * 1000 / sysconf(_SC_CLK_TCK));
}

// A device that never blocks (the null device behind the file plugin) must
// not turn feeding it into a busy loop.
TEST(TerminalSound, ASoundingToneCostsAlmostNoTimeWhileTheProgramWaits) {
    TemporaryFolder folder;
    Launch launch = ToneScene(folder, "pcm.!default { type file slave.pcm \"sink\" file \"" +
                                          (folder.path() / "speaker.raw").string() +
                                          "\" format \"raw\" }\npcm.sink { type null }\n");
    launch.command = {kConsoleDemo, "hum"};
    TmuxSession session(launch);
    ASSERT_TRUE(session.WaitForText("READY")) << session.Capture();
    const int pid = session.ProgramPid();
    ASSERT_GT(pid, 0);
    const std::chrono::milliseconds before = CpuTime(pid);
    // Measuring needs a stretch of time: this one sleep is the measurement.
    std::this_thread::sleep_for(1s);
    const std::chrono::milliseconds spent = CpuTime(pid) - before;
    EXPECT_LT(spent, 100ms) << spent.count() << " ms of CPU in a second";
    session.SendKeys({"x"});
    const std::optional<ExitStatus> status = session.WaitForExit();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->code, 0);
    // The hum went on for the whole wait.
    const auto runs = SoundingRuns(ReadSamples(folder.path() / "speaker.raw"));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_GT(runs[0].length, 1000u * kSamplesPerMs);
}

// 500 + 200 + 7 + 200 + 1500 + 100 + 100 ms of delays.
constexpr std::chrono::milliseconds kToneSceneDelays = 2607ms;
// What the program takes beyond its delays (loading, the terminal set up and
// restored): some 20 ms, the rest is room for a busy machine. The long
// delays still fall outside it when waited twice, or not sped up.
constexpr std::chrono::milliseconds kStartAndEnd = 400ms;

TEST(TerminalSound, WithoutADeviceTheSceneKeepsItsTimingAndPrintsNothing) {
    TemporaryFolder folder;
    TmuxSession session(ToneScene(folder, "pcm.!default { type hw card 99 }\n"));
    const std::optional<ExitStatus> status = session.WaitForExit();
    ASSERT_TRUE(status) << session.Capture();
    EXPECT_EQ(status->code, 0);
    EXPECT_GE(status->ran, kToneSceneDelays) << status->ran.count() << " ms";
    EXPECT_LT(status->ran, kToneSceneDelays + kStartAndEnd) << status->ran.count() << " ms";
    EXPECT_EQ(session.CaptureAll(), "READY\n");
}

// What of the sound library a running process has mapped, and its threads.
bool MapsSoundLibrary(int pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    const std::string text{std::istreambuf_iterator<char>(maps), {}};
    return text.find("libasound") != std::string::npos;
}

std::size_t ThreadCount(int pid) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
        ++count;
    }
    return count;
}

// With the sound off the game starts no speaker thread and loads nothing
// of ALSA; with it on, the speaker gets ready once the first screen is out.
TEST(TerminalSound, WithTheSoundOffNothingOfTheSoundLibraryIsLoaded) {
    for (const bool soundOn : {false, true}) {
        TemporaryFolder folder;
        PrepareQuietGameFolder(folder.path());
        if (soundOn) {
            std::ofstream(folder.path() / "kvizomat.cfg", std::ios::binary) << DefaultSettingsText();
        }
        // A device that opens (and so keeps the library loaded) wherever the
        // test runs.
        std::ofstream(folder.path() / "asound.conf") << "pcm.!default { type null }\n";
        Launch launch;
        launch.command = {kGame};
        launch.workingDirectory = folder.path();
        launch.environment = {"ALSA_CONFIG_PATH=" + (folder.path() / "asound.conf").string()};
        TmuxSession session(launch);
        ASSERT_TRUE(session.WaitForText("A ty:")) << session.Capture();
        const int pid = session.ProgramPid();
        ASSERT_GT(pid, 0);
        if (soundOn) {
            EXPECT_TRUE(session.WaitUntil([pid] { return MapsSoundLibrary(pid); })) << "sound on";
        } else {
            // Time enough for an opening that should not come.
            std::this_thread::sleep_for(500ms);
            EXPECT_FALSE(MapsSoundLibrary(pid)) << "sound off";
            EXPECT_EQ(ThreadCount(pid), 1u) << "sound off";
        }
        session.SendKeys({"C-c"});
        ASSERT_TRUE(session.WaitForExit()) << session.Capture();
    }
}

TEST(TerminalSound, AFasterClockShortensTheWaits) {
    TemporaryFolder folder;
    Launch launch = ToneScene(folder, "pcm.!default { type hw card 99 }\n");
    launch.speedUp = 20;
    TmuxSession session(launch);
    const std::optional<ExitStatus> status = session.WaitForExit();
    ASSERT_TRUE(status) << session.Capture();
    EXPECT_EQ(status->code, 0);
    // Every delay is still waited for, in a twentieth of its time.
    EXPECT_GE(status->ran, kToneSceneDelays / 20) << status->ran.count() << " ms";
    EXPECT_LT(status->ran, kToneSceneDelays / 20 + kStartAndEnd) << status->ran.count() << " ms";
    EXPECT_EQ(session.CaptureAll(), "READY\n");
}

}  // namespace
}  // namespace kvizomat::e2e
