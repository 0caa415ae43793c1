// The benchmark scenes on the real terminal, one per run, started by the
// runner on a pseudo-terminal. Figures go to the result file named on the
// command line, since the terminal itself belongs to the screen.
//
//   pacing RESULT    the paced sequence with the console's deadlines, then
//                    the same frames with a sleep after each step
//   wait-key RESULT  CPU time while a key is awaited (the runner types it)
//   delay RESULT     CPU time during a delay of 10 s (after a start key)
//   level            the scripted level (the runner types its keys)
//   game             the whole game with the same draws every run (the runner
//                    types its keys)
#include <time.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/scenes.h"
#include "common/console/console.h"
#include "common/console/terminal/terminal.h"
#include "common/console/test_double/fake_platform.h"
#include "game/main_loop.h"

namespace kvizomat::bench {
namespace {

using Clock = std::chrono::steady_clock;

double CpuMs() {
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return static_cast<double>(used.tv_sec) * 1e3 + static_cast<double>(used.tv_nsec) / 1e6;
}

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The sequence on the test double: its nominal length, and each delay with
// the frame shown before it and the tone that sounds during it.
struct Recorded {
    std::int64_t nominalMs = 0;
    std::vector<Screen> frames;
    std::vector<testing::DelayEvent> delays;
    std::vector<testing::ToneEvent> tones;
};

Recorded RecordSequence() {
    testing::FakePlatform platform;
    Recorded recorded;
    platform.OnPresent([&](const Screen& screen, std::int64_t) { recorded.frames.push_back(screen); });
    Console console(platform);
    RepeatingRandom random;
    game::GameContext context(console, random);
    context.settings = BenchSettings();
    PacedSequence(context);
    recorded.nominalMs = platform.NowMs();
    recorded.delays = platform.Delays();
    recorded.tones = platform.Tones();
    return recorded;
}

std::optional<int> ToneAt(const Recorded& recorded, std::int64_t atMs) {
    for (const testing::ToneEvent& tone : recorded.tones) {
        if (tone.startMs <= atMs && atMs < tone.startMs + tone.durationMs) {
            return tone.frequencyHz;
        }
    }
    return std::nullopt;
}

// What a loop without deadlines does: draw, then sleep the step's time, so
// that every step's drawing time is added on top.
void NaiveReplay(Console& console, const Recorded& recorded) {
    for (std::size_t step = 0; step < recorded.delays.size() && step < recorded.frames.size(); ++step) {
        console.screen() = recorded.frames[step];
        if (const auto tone = ToneAt(recorded, recorded.delays[step].startMs)) {
            console.Sound(*tone);
        } else {
            console.NoSound();
        }
        console.Present();
        std::this_thread::sleep_for(std::chrono::milliseconds(recorded.delays[step].durationMs));
    }
    console.NoSound();
}

void Pacing(Console& console, std::ofstream& result) {
    const Recorded recorded = RecordSequence();
    RepeatingRandom random;
    game::GameContext context(console, random);
    context.settings = BenchSettings();
    console.ClearScreen();
    const auto deadlineStart = Clock::now();
    PacedSequence(context);
    const double deadlineMs = MsSince(deadlineStart);
    console.ClearScreen();
    const auto naiveStart = Clock::now();
    NaiveReplay(console, recorded);
    const double naiveMs = MsSince(naiveStart);
    result << recorded.nominalMs << ' ' << deadlineMs << ' ' << naiveMs << ' ' << recorded.delays.size() << '\n';
}

void Ready(Console& console) {
    console.MoveCursor(1, 1);
    console.Write("READY");
}

void WaitKey(Console& console, std::ofstream& result) {
    Ready(console);
    console.Present();
    const double cpuBefore = CpuMs();
    const auto start = Clock::now();
    console.ReadKey();
    result << CpuMs() - cpuBefore << ' ' << MsSince(start) << '\n';
}

void LongDelay(Console& console, std::ofstream& result) {
    Ready(console);
    console.ReadKey();
    const double cpuBefore = CpuMs();
    const auto start = Clock::now();
    console.Delay(10000);
    result << CpuMs() - cpuBefore << ' ' << MsSince(start) << '\n';
}

}  // namespace
}  // namespace kvizomat::bench

int main(int argc, char** argv) {
    using namespace kvizomat::bench;
    const std::string scene = argc > 1 ? argv[1] : "";
    std::ofstream result;
    if (argc > 2) {
        result.open(argv[2]);
    }
    return kvizomat::RunOnTerminal("bench_scenes", [&](kvizomat::Console& console) {
        if (scene == "pacing") {
            Pacing(console, result);
        } else if (scene == "wait-key") {
            WaitKey(console, result);
        } else if (scene == "delay") {
            LongDelay(console, result);
        } else if (scene == "level") {
            RepeatingRandom random;
            kvizomat::game::GameContext context(console, random);
            context.settings = BenchSettings();
            ScriptedLevelScene(context);
        } else if (scene == "game") {
            RepeatingRandom random;
            kvizomat::game::GameContext context(console, random);
            kvizomat::game::RunMainLoop(context, kvizomat::game::StartMode::Normal, kvizomat::game::RealGameSteps());
        }
    });
}
