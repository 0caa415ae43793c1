// The benchmarks that run programs on a pseudo-terminal: pacing, idle
// cost, output over a whole game against its ideal diff, and start-up
// against a minimal ncursesw program.
#include "bench/runner.h"

#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

#include <zlib.h>

#include "bench/ideal_diff.h"
#include "bench/scenes.h"
#include "common/console/program_end.h"
#include "common/console/test_double/fake_platform.h"
#include "common/data/settings.h"
#include "game/main_loop.h"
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
        report.Line("| " + std::to_string(run) + " | " + Fixed(figures[3], 0) + " | " + Fixed(figures[0], 0) + " | " +
                    Fixed(figures[1], 1) + " | " + Fixed(figures[1] / figures[0], 4) + " | " + Fixed(figures[2], 1) +
                    " | " + Fixed(figures[2] / figures[0], 4) + " |");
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

// A key as the runner types it on the pseudo-terminal.
struct ScriptKey {
    std::string bytes;
};

constexpr const char* kKeyDown = "\x1b[B";

void Feed(testing::FakePlatform& platform, const ScriptKey& key) {
    if (key.bytes == kKeyF1) {
        platform.Press(Scan::F1);
    } else if (key.bytes == kKeyDown) {
        platform.Press(Scan::Down);
    } else if (key.bytes == "\r") {
        platform.Enter();
    } else {
        platform.Type(key.bytes);
    }
}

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

// The whole game on the test double with the keys so far, in the current
// folder: every frame it presents, and the keys that come next when the
// script ran out (none once the game has ended).
struct GameRun {
    std::vector<Screen> frames;
    std::vector<ScriptKey> next;
    bool ended = false;
};

GameRun RunGameOnTestDouble(const std::vector<ScriptKey>& keys, std::vector<std::string>& answered) {
    testing::FakePlatform platform;
    for (const ScriptKey& key : keys) {
        Feed(platform, key);
    }
    GameRun run;
    platform.OnPresent([&](const Screen& screen, std::int64_t) { run.frames.push_back(screen); });
    Console console(platform);
    RepeatingRandom random;
    game::GameContext context(console, random);
    try {
        game::RunMainLoop(context, game::StartMode::Normal, game::RealGameSteps());
    } catch (const testing::ScriptExhausted&) {
        const std::string text = run.frames.empty() ? std::string() : run.frames.back().Text();
        const std::string& question = context.question.questionText;
        if (!question.empty() && std::find(answered.begin(), answered.end(), question) == answered.end() &&
            text.find(question) != std::string::npos) {
            // A question waits for its answer: the fifty-fifty at the second.
            answered.push_back(question);
            if (answered.size() == 2) {
                run.next.push_back({kKeyF1});
                run.next.push_back({"\r"});
            }
            run.next.push_back({std::string(1, CorrectLetter(context.question))});
        } else if (text.find("Nie") != std::string::npos && text.find("Ano") != std::string::npos) {
            run.next.push_back({kKeyDown});
            run.next.push_back({"\r"});
        } else {
            run.next.push_back({"\r"});
        }
    } catch (const ProgramEnd&) {
        run.ended = true;
    } catch (const FileError&) {
        run.ended = true;
    }
    return run;
}

// Keys for a game won to the last level: the name, then whatever each
// waiting screen wants, the right answer at every question.
struct ScriptedGame {
    std::vector<ScriptKey> keys;
    std::vector<Screen> frames;
    bool complete = false;
};

ScriptedGame ScriptTheGame(const Folder& folder) {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    ScriptedGame game;
    game.keys = {{"Bench"}, {"\r"}};
    std::vector<std::string> answered;
    for (int round = 0; round < 200; ++round) {
        std::vector<std::string> answeredBefore = answered;
        GameRun run = RunGameOnTestDouble(game.keys, answered);
        if (run.ended) {
            game.frames = std::move(run.frames);
            game.complete = true;
            break;
        }
        game.keys.insert(game.keys.end(), run.next.begin(), run.next.end());
    }
    std::filesystem::current_path(previous);
    return game;
}

void PrepareGameFolder(const Folder& folder) {
    std::ofstream(folder.path() / std::string(kSettingsFileName), std::ios::binary) << DefaultSettingsText();
    std::ofstream(folder.path() / "kvizomat.lhm", std::ios::binary).close();
}

}  // namespace

void BenchOutput(Report& report) {
    report.Heading("Output over a whole game");
    Folder doubleFolder;
    PrepareGameFolder(doubleFolder);
    ScriptedGame game = ScriptTheGame(doubleFolder);
    if (!game.complete) {
        report.Line("The scripted game did not end on the test double.");
        return;
    }
    const IdealOutput ideal = IdealDiff(game.frames, "xterm-256color");
    // The frames go before the game starts: its peak memory would count them.
    std::vector<Screen>().swap(game.frames);

    Folder folder;
    PrepareGameFolder(folder);
    pty::PtyLaunch launch;
    launch.command = {kBenchScenes, "game"};
    launch.workingDirectory = folder.path();
    pty::PtySession session(launch);
    // Each key once the screen has waited for it longer than any pause of
    // the game (3 s while an answer is marked), so that every key meets the
    // read it met on the test double; the bytes up to the last key are the
    // game's, what follows is the ending and the screen left behind.
    for (const ScriptKey& key : game.keys) {
        session.ReadUntilQuiet(3500ms, 60s);
        if (&key == &game.keys.back()) {
            break;
        }
        session.Send(key.bytes);
    }
    const std::string_view output = session.Output();
    const double bytes = static_cast<double>(output.size());
    const OutputShares shares = ShareOut(output);
    session.Send(game.keys.back().bytes);
    const auto exit = session.WaitForExit(10s);

    report.Line("| figure | value |");
    report.Line("|---|---|");
    std::string typed;
    for (const ScriptKey& key : game.keys) {
        typed += key.bytes == kKeyF1 ? "F1" : key.bytes == kKeyDown ? "Down" : key.bytes == "\r" ? "Enter" : key.bytes;
        typed += ' ';
    }
    report.Line("| keys typed | " + std::to_string(game.keys.size()) + ": " + typed + "|");
    report.Line("| frames presented | " + std::to_string(ideal.frames) + " |");
    report.Line("| terminal cells changed over all frames | " + std::to_string(ideal.changedCells) + " |");
    report.Line("| bytes written to the terminal | " + Fixed(bytes, 0) + " |");
    report.Line("| bytes of the ideal diff of the same frames | " + std::to_string(ideal.bytes) + " |");
    report.Line("| written / ideal | " + Fixed(bytes / static_cast<double>(ideal.bytes), 3) + " |");
    report.Line("| of the bytes: colours and attributes | " + std::to_string(shares.attributes) + " |");
    report.Line("| of the bytes: cursor motion | " + std::to_string(shares.motion) + " |");
    report.Line("| of the bytes: other control sequences | " + std::to_string(shares.otherControl) + " |");
    report.Line("| of the bytes: text, CR and BS | " + std::to_string(shares.text) + " |");
    report.Line("| attribute resets that end a refresh | " + std::to_string(shares.attributeResets) + " |");
    if (exit) {
        report.Line("| peak memory of the game, KiB | " + std::to_string(exit->usage.ru_maxrss) + " |");
    }
    report.Line("");
    report.Line("Target: written / ideal at most 1.1 (ncurses' screen layer: 1.61 on this game).");
}

namespace {

// A tone announcement: ESC ] 7717 ; ... up to its ST (ESC \) or BEL.
std::size_t AnnouncementBytes(std::string_view output) {
    constexpr std::string_view kStart = "\x1b]7717;";
    std::size_t total = 0;
    for (std::size_t at = output.find(kStart); at != std::string_view::npos; at = output.find(kStart, at + 1)) {
        const std::size_t end = output.find_first_of("\x1b\a", at + kStart.size());
        if (end == std::string_view::npos) {
            break;
        }
        total += end - at + (output[end] == '\a' ? 1 : 2);
    }
    return total;
}

std::string WithoutAnnouncements(std::string_view piece) {
    std::string kept;
    constexpr std::string_view kStart = "\x1b]7717;";
    std::size_t from = 0;
    for (std::size_t at = piece.find(kStart); at != std::string_view::npos; at = piece.find(kStart, from)) {
        const std::size_t end = piece.find_first_of("\x1b\a", at + kStart.size());
        if (end == std::string_view::npos) {
            break;
        }
        kept.append(piece.substr(from, at - from));
        from = end + (piece[end] == '\a' ? 1 : 2);
    }
    kept.append(piece.substr(from));
    return kept;
}

// The bytes on the wire of the pieces sent as WebSocket messages with
// permessage-deflate as libwebsockets makes it (level 1, a 15-bit window
// kept across messages, each message ended by a sync flush whose last four
// bytes are dropped), each with the server's frame header.
std::size_t DeflatedOnTheWire(const std::vector<std::string>& pieces) {
    z_stream stream{};
    if (deflateInit2(&stream, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        return 0;
    }
    std::size_t total = 0;
    std::vector<unsigned char> out;
    for (const std::string& piece : pieces) {
        if (piece.empty()) {
            continue;
        }
        out.resize(deflateBound(&stream, piece.size()) + 16);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
        stream.avail_in = static_cast<uInt>(piece.size());
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt>(out.size());
        deflate(&stream, Z_SYNC_FLUSH);
        const std::size_t payload = out.size() - stream.avail_out - 4;
        total += payload + (payload < 126 ? 2 : payload < 65536 ? 4 : 10);
    }
    deflateEnd(&stream);
    return total;
}

}  // namespace

// The same whole game with its tones announced to the terminal, as the web
// server's page gets it: the bytes, the announcements' share, and both on
// the wire once deflated.
void BenchTones(Report& report) {
    report.Heading("Tone announcements over a whole game");
    Folder doubleFolder;
    PrepareGameFolder(doubleFolder);
    const ScriptedGame game = ScriptTheGame(doubleFolder);
    if (!game.complete) {
        report.Line("The scripted game did not end on the test double.");
        return;
    }
    Folder folder;
    PrepareGameFolder(folder);
    pty::PtyLaunch launch;
    launch.command = {kBenchScenes, "game"};
    launch.workingDirectory = folder.path();
    launch.environment = {"KVIZOMAT_TONES=osc"};
    pty::PtySession session(launch);
    for (const ScriptKey& key : game.keys) {
        session.ReadUntilQuiet(3500ms, 60s);
        session.Send(key.bytes);
    }
    const auto exit = session.WaitForExit(20s);
    const std::string& output = session.Output();
    std::vector<std::string> pieces;
    std::vector<std::string> piecesWithout;
    std::size_t at = 0;
    for (const std::size_t size : session.ReadSizes()) {
        pieces.push_back(output.substr(at, size));
        piecesWithout.push_back(WithoutAnnouncements(pieces.back()));
        at += size;
    }
    const double bytes = static_cast<double>(output.size());
    const double announced = static_cast<double>(AnnouncementBytes(output));
    const double wire = static_cast<double>(DeflatedOnTheWire(pieces));
    const double wireWithout = static_cast<double>(DeflatedOnTheWire(piecesWithout));
    report.Line("| figure | value |");
    report.Line("|---|---|");
    report.Line("| the game ended | " + std::string(exit && exit->code == 0 ? "yes" : "no") + " |");
    report.Line("| bytes written to the terminal | " + Fixed(bytes, 0) + " |");
    report.Line("| of them tone announcements | " + Fixed(announced, 0) + " (" + Fixed(100 * announced / bytes, 1) +
                " %) |");
    report.Line("| messages (reads of the terminal) | " + std::to_string(pieces.size()) + " |");
    report.Line("| on the wire, deflated | " + Fixed(wire, 0) + " |");
    report.Line("| on the wire without the announcements | " + Fixed(wireWithout, 0) + " (announcements " +
                Fixed(100 * (wire - wireWithout) / wire, 1) + " %) |");
}

namespace {

constexpr const char* kMinimalCursesCxx = KVIZOMAT_MINIMAL_CURSES_CXX;

struct StartUp {
    double firstOutputMs = 0;
    double settledMs = 0;
    // The CPU time the process took, its first screen and its end: what
    // the machine's load leaves alone, unlike the time to the screen.
    double cpuMs = 0;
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
    // A command takes the folder from the variable, as a player's would
    // from the rule; a program ignores it.
    launch.environment = {"KVIZOMAT_DIR=" + folder.path().string()};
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
        const auto ms = [](const timeval& time) {
            return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
        };
        result.cpuMs = ms(exit->usage.ru_utime) + ms(exit->usage.ru_stime);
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
        std::vector<double> cpu;
        long peakKib = 0;
    };
    // The second row is the first with libstdc++ linked: what loading the
    // C++ runtime alone adds, which every program pays.
    // Each program beside the command a player types for it, which finds
    // and checks the game folder first.
    Program programs[] = {{"minimal ncursesw program", kMinimalCurses, "Prva obrazovka", {}, {}, {}, 0},
                          {"the same, C++ runtime linked", kMinimalCursesCxx, "Prva obrazovka", {}, {}, {}, 0},
                          {"kvizomat", kGame, "Ahoj ja som Bubor.", {}, {}, {}, 0},
                          {"the command kvizomat", kGameCommand, "Ahoj ja som Bubor.", {}, {}, {}, 0},
                          {"setup", kSetup, "Vyber zmeny", {}, {}, {}, 0},
                          {"the command kvizomat-setup", kSetupCommand, "Vyber zmeny", {}, {}, {}, 0},
                          {"otazky", kEditor, "Zadaj cislo", {}, {}, {}, 0},
                          {"the command kvizomat-otazky", kEditorCommand, "Zadaj cislo", {}, {}, {}, 0}};
    // The programs take turns, so that a change in the machine's load
    // meets all of them alike.
    constexpr int kRuns = 21;
    for (int run = 0; run < kRuns; ++run) {
        for (Program& program : programs) {
            const StartUp once = StartOnce(program.path, program.firstScreen);
            if (!once.showedFirstScreen) {
                report.Line(std::string("| ") + program.name + " did not show its first screen |");
                return;
            }
            program.first.push_back(once.firstOutputMs);
            program.settled.push_back(once.settledMs);
            program.cpu.push_back(once.cpuMs);
            program.peakKib = std::max(program.peakKib, once.peakKib);
        }
    }
    const double limitMs = Median(programs[0].settled);
    report.Line(
        "| program | first output ms | first screen settled ms | settled / minimal ncursesw | "
        "command / program | CPU ms | command / program, CPU | peak memory KiB |");
    report.Line("|---|---|---|---|---|---|---|---|");
    const Program* started = nullptr;  // the program the command row after it starts
    for (const Program& program : programs) {
        const bool command = std::string_view(program.name).starts_with("the command");
        const bool paired = command && started != nullptr;
        const std::string ratio = paired ? Fixed(Median(program.settled) / Median(started->settled), 3) : "";
        const std::string cpuRatio = paired ? Fixed(Median(program.cpu) / Median(started->cpu), 3) : "";
        report.Line(std::string("| ") + program.name + " | " + Fixed(Median(program.first), 1) + " | " +
                    Fixed(Median(program.settled), 1) + " | " + Fixed(Median(program.settled) / limitMs, 2) + " | " +
                    ratio + " | " + Fixed(Median(program.cpu), 2) + " | " + cpuRatio + " | " +
                    std::to_string(program.peakKib) + " |");
        started = &program;
    }
    report.Line("");
    report.Line("Medians of " + std::to_string(kRuns) +
                " starts each, taken in turns. Targets: settled at most 1.15 times the minimal ncursesw "
                "program's; a command at most 1.1 times its program.");
}

}  // namespace kvizomat::bench
