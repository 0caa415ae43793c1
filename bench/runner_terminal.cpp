// The benchmarks that run programs on a pseudo-terminal: pacing, idle
// cost, output per changed cell, and start-up with peak memory.
#include "bench/runner.h"

#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

#include "bench/scenes.h"
#include "common/program_end.h"
#include "common/settings.h"
#include "common/test_double/fake_platform.h"
#include "tests/pty/pty_session.h"

namespace kvizomat::bench {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr const char* kKeyF1 = "\x1bOP";

std::vector<double> ReadFigures(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<double> figures;
    for (double figure = 0; in >> figure;) {
        figures.push_back(figure);
    }
    return figures;
}

pty::PtyLaunch SceneLaunch(const Folder& folder, const std::string& scene) {
    pty::PtyLaunch launch;
    launch.command = {kBenchScenes, scene, (folder.path() / "result").string()};
    launch.workingDirectory = folder.path();
    return launch;
}

double Ms(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

// Where the bytes of an output stream go: colours and attributes (SGR),
// cursor motion, other control sequences, and the text itself.
struct OutputShares {
    std::size_t attributes = 0;
    std::size_t motion = 0;
    std::size_t otherControl = 0;
    std::size_t text = 0;
    std::size_t attributeResets = 0;  // the "ESC ( B ESC [ m" that ends a refresh in colour
};

OutputShares ShareOut(std::string_view out) {
    OutputShares shares;
    for (std::size_t at = 0; at < out.size();) {
        if (out[at] != '\x1b' || at + 1 >= out.size()) {
            ++shares.text;
            ++at;
            continue;
        }
        std::size_t end = at + 1;
        char kind = out[end];
        if (kind == '[') {
            while (end + 1 < out.size() && !(out[end + 1] >= 0x40 && out[end + 1] <= 0x7E)) {
                ++end;
            }
            ++end;
            kind = end < out.size() ? out[end] : '?';
        } else if (kind == '(' || kind == ')') {
            ++end;
            kind = 'm';  // the character set, reset with the attributes
        }
        const std::size_t length = std::min(end, out.size() - 1) - at + 1;
        if (kind == 'm') {
            shares.attributes += length;
        } else if (std::string_view("HdGCDABf").find(kind) != std::string_view::npos) {
            shares.motion += length;
        } else {
            shares.otherControl += length;
        }
        if (out.substr(at).starts_with("\x1b(B\x1b[m")) {
            ++shares.attributeResets;
        }
        at += length;
    }
    return shares;
}

}  // namespace

void BenchPacing(Report& report) {
    report.Heading("Pacing on the real terminal");
    report.Line("| run | steps | nominal ms | deadline pacing ms | ratio | sleep after each step ms | ratio |");
    report.Line("|---|---|---|---|---|---|---|");
    for (int run = 1; run <= 3; ++run) {
        Folder folder;
        pty::PtySession session(SceneLaunch(folder, "pacing"));
        const auto exit = session.WaitForExit(120s);
        const std::vector<double> figures = ReadFigures(folder.path() / "result");
        if (!exit || figures.size() < 4) {
            report.Line("| " + std::to_string(run) + " | failed | | | | | |");
            continue;
        }
        report.Line("| " + std::to_string(run) + " | " + Fixed(figures[3], 0) + " | " + Fixed(figures[0], 0) + " | " + Fixed(figures[1], 1) + " | " +
                    Fixed(figures[1] / figures[0], 4) + " | " + Fixed(figures[2], 1) + " | " +
                    Fixed(figures[2] / figures[0], 4) + " |");
    }
}

void BenchIdle(Report& report) {
    report.Heading("Idle cost");
    report.Line("| wait | wall ms | CPU ms |");
    report.Line("|---|---|---|");
    {
        Folder folder;
        pty::PtySession session(SceneLaunch(folder, "wait-key"));
        session.ReadUntilContains("READY");
        std::this_thread::sleep_for(10s);
        session.Send("x");
        session.WaitForExit(20s);
        const std::vector<double> figures = ReadFigures(folder.path() / "result");
        if (figures.size() >= 2) {
            report.Line("| a key, 10 s | " + Fixed(figures[1], 0) + " | " + Fixed(figures[0], 2) + " |");
        }
    }
    {
        Folder folder;
        pty::PtySession session(SceneLaunch(folder, "delay"));
        session.ReadUntilContains("READY");
        session.Send("x");
        session.WaitForExit(30s);
        const std::vector<double> figures = ReadFigures(folder.path() / "result");
        if (figures.size() >= 2) {
            report.Line("| Delay(10000) | " + Fixed(figures[1], 0) + " | " + Fixed(figures[0], 2) + " |");
        }
    }
}

namespace {

// The level on the test double: the frames it presents and the cells that
// change from each to the next (all of them at a change of mode).
struct LevelFrames {
    long frames = 0;
    long changedCells = 0;
    long cellsPerFrame = 0;
    char correctLetter = 'A';
};

char CorrectLetter(const game::Question& question) {
    char letter = 'A';
    const std::string* options[] = {&question.optionA, &question.optionB, &question.optionC, &question.optionD};
    for (int index = 0; index < 4; ++index) {
        if (*options[index] == question.correctText) {
            letter = static_cast<char>('A' + index);
        }
    }
    return letter;
}

LevelFrames RunLevelOnTestDouble(char answer) {
    testing::FakePlatform platform;
    platform.Press('s').Press(Scan::F1).Press(kKeyEnter).Press(static_cast<std::uint8_t>(answer)).Press('x');
    LevelFrames counted;
    std::optional<Screen> previous;
    platform.OnPresent([&](const Screen& screen, std::int64_t) {
        // The first frame ("READY") is before the bytes are counted.
        if (previous) {
            ++counted.frames;
            counted.cellsPerFrame = screen.Columns() * screen.Rows();
            const bool whole = previous->Mode() != screen.Mode();
            for (int row = 1; row <= screen.Rows(); ++row) {
                for (int column = 1; column <= screen.Columns(); ++column) {
                    counted.changedCells += whole || previous->At(column, row) != screen.At(column, row);
                }
            }
        }
        previous = screen;
    });
    Console console(platform);
    RepeatingRandom random;
    game::GameContext context(console, random);
    context.settings = BenchSettings();
    try {
        ScriptedLevelScene(context);
    } catch (const testing::ScriptExhausted&) {
        // A wrong answer goes on to the end screens, which want more keys
        // and the hall of fame: the first run only needs the question.
    } catch (const ProgramEnd&) {
    } catch (const FileError&) {
    }
    counted.correctLetter = CorrectLetter(context.question);
    return counted;
}

}  // namespace

void BenchOutput(Report& report) {
    report.Heading("Output per changed cell");
    // A first run learns the drawn question's correct letter.
    const char letter = RunLevelOnTestDouble('A').correctLetter;
    const LevelFrames counted = RunLevelOnTestDouble(letter);

    Folder folder;
    pty::PtySession session(SceneLaunch(folder, "level"));
    session.ReadUntilContains("READY");
    session.ReadUntilQuiet(300ms);
    const std::size_t start = session.Output().size();
    session.Send("s");
    // Each key once the screen has waited for it a while (the longest pause
    // while a screen is drawn is 1 s).
    for (const std::string& key : {std::string(kKeyF1), std::string("\r"), std::string(1, letter)}) {
        session.ReadUntilQuiet(1500ms, 30s);
        session.Send(key);
    }
    if (!session.ReadUntilContains("LEVELEND", 30s)) {
        report.Line("The level did not end; its output:");
        report.Line("```\n" + session.Output() + "\n```");
        return;
    }
    session.ReadUntilQuiet(300ms);
    const std::string_view levelOutput = std::string_view(session.Output()).substr(start);
    const double bytes = static_cast<double>(levelOutput.size());
    const OutputShares shares = ShareOut(levelOutput);
    session.Send("x");
    const auto exit = session.WaitForExit(10s);

    const double fullRepaint = static_cast<double>(counted.frames * counted.cellsPerFrame);
    report.Line("| figure | value |");
    report.Line("|---|---|");
    report.Line("| frames presented | " + std::to_string(counted.frames) + " |");
    report.Line("| cells changed over all frames | " + std::to_string(counted.changedCells) + " |");
    report.Line("| bytes written to the terminal | " + Fixed(bytes, 0) + " |");
    report.Line("| bytes per changed cell | " + Fixed(bytes / static_cast<double>(counted.changedCells), 3) + " |");
    report.Line("| bytes / (frames x cells of a frame), a full repaint at 1 byte a cell | " +
                Fixed(bytes / fullRepaint, 4) + " |");
    report.Line("| of the bytes: colours and attributes | " + std::to_string(shares.attributes) + " |");
    report.Line("| of the bytes: cursor motion | " + std::to_string(shares.motion) + " |");
    report.Line("| of the bytes: other control sequences | " + std::to_string(shares.otherControl) + " |");
    report.Line("| of the bytes: text, CR and BS | " + std::to_string(shares.text) + " |");
    report.Line("| refreshes that end with an attribute reset | " + std::to_string(shares.attributeResets) + " |");
    if (exit) {
        report.Line("| peak memory of the level scene, KiB | " + std::to_string(exit->usage.ru_maxrss) + " |");
    }
}

namespace {

struct StartUp {
    double firstOutputMs = 0;
    double settledMs = 0;
    long peakKib = 0;
    bool showedFirstScreen = false;
};

// One start in a folder with the default settings and an empty hall of
// fame: the time to the first output byte and to the last byte before
// 300 ms without output, and the peak memory.
StartUp StartOnce(const char* path, std::string_view firstScreen) {
    Folder folder;
    std::ofstream(folder.path() / std::string(kSettingsFileName), std::ios::binary) << DefaultSettingsText();
    std::ofstream(folder.path() / "kvizomat.lhm", std::ios::binary).close();
    pty::PtyLaunch launch;
    launch.command = {path};
    launch.workingDirectory = folder.path();
    pty::PtySession session(launch);
    StartUp result;
    session.ReadUntil([](std::string_view out) { return !out.empty(); });
    result.firstOutputMs = Ms(Clock::now() - session.Started());
    auto last = Clock::now();
    for (std::size_t seen = session.Output().size();;) {
        session.ReadUntil([seen](std::string_view out) { return out.size() > seen; }, 300ms);
        if (session.Output().size() == seen) {
            break;
        }
        seen = session.Output().size();
        last = Clock::now();
    }
    result.settledMs = Ms(last - session.Started());
    result.showedFirstScreen = session.Output().find(firstScreen) != std::string::npos;
    session.Signal(SIGTERM);
    if (const auto exit = session.WaitForExit(10s)) {
        result.peakKib = exit->usage.ru_maxrss;
    }
    return result;
}

}  // namespace

void BenchStartUp(Report& report) {
    report.Heading("Start-up and peak memory");
    struct Program {
        const char* name;
        const char* path;
        const char* firstScreen;  // a text of the first screen, to know it was that screen
        std::vector<double> first;
        std::vector<double> settled;
        long peakKib = 0;
    };
    Program programs[] = {{"minimal ncursesw program", kMinimalCurses, "Prva obrazovka", {}, {}, 0},
                          {"kvizomat", kGame, "Ahoj ja som Bubor.", {}, {}, 0},
                          {"setup", kSetup, "Vyber zmeny", {}, {}, 0},
                          {"otazky", kEditor, "Zadaj cislo", {}, {}, 0}};
    // The programs take turns, so that a change in the machine's load
    // meets all of them alike.
    constexpr int kRuns = 11;
    for (int run = 0; run < kRuns; ++run) {
        for (Program& program : programs) {
            const StartUp once = StartOnce(program.path, program.firstScreen);
            if (!once.showedFirstScreen) {
                report.Line(std::string("| ") + program.name + " did not show its first screen |");
                return;
            }
            program.first.push_back(once.firstOutputMs);
            program.settled.push_back(once.settledMs);
            program.peakKib = std::max(program.peakKib, once.peakKib);
        }
    }
    const double limitMs = Median(programs[0].settled);
    report.Line("| program | first output ms | first screen settled ms | settled / minimal ncursesw | peak memory KiB |");
    report.Line("|---|---|---|---|---|");
    for (const Program& program : programs) {
        report.Line(std::string("| ") + program.name + " | " + Fixed(Median(program.first), 1) + " | " +
                    Fixed(Median(program.settled), 1) + " | " + Fixed(Median(program.settled) / limitMs, 2) + " | " +
                    std::to_string(program.peakKib) + " |");
    }
    report.Line("");
    report.Line("Medians of " + std::to_string(kRuns) +
                " starts each, taken in turns. Target: settled at most 1.15 times the minimal ncursesw "
                "program's (before: 1.48, 1.52 and 1.32).");
}

}  // namespace kvizomat::bench
