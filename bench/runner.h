// The benchmark runner's parts and what they share: the report, scratch
// folders, and the programs it runs.
#pragma once

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace kvizomat::bench {

inline constexpr const char* kBenchScenes = KVIZOMAT_BENCH_SCENES;
inline constexpr const char* kGame = KVIZOMAT_GAME;
inline constexpr const char* kSetup = KVIZOMAT_SETUP;
inline constexpr const char* kEditor = KVIZOMAT_EDITOR;
inline constexpr const char* kGameCommand = KVIZOMAT_GAME_COMMAND;
inline constexpr const char* kSetupCommand = KVIZOMAT_SETUP_COMMAND;
inline constexpr const char* kEditorCommand = KVIZOMAT_EDITOR_COMMAND;
inline constexpr const char* kMinimalCurses = KVIZOMAT_MINIMAL_CURSES;
inline constexpr const char* kSady = KVIZOMAT_SADY;

// Markdown on standard output.
class Report {
public:
    void Heading(const std::string& text) { std::cout << "\n## " << text << "\n\n"; }
    void Line(const std::string& text) { std::cout << text << '\n' << std::flush; }
};

// A fresh folder, removed again with the object.
class Folder {
public:
    Folder();
    ~Folder();
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::string Fixed(double value, int decimals);
double Median(std::vector<double> values);

void BenchPacing(Report& report);
void BenchIdle(Report& report);
void BenchOutput(Report& report);
void BenchTones(Report& report);
void BenchStartUp(Report& report);
void BenchQuestionFiles(Report& report);
// One call on a question file in this fresh process: "scan" or "check";
// prints its time in microseconds.
int RunColdCall(const std::string& kind, const std::filesystem::path& path, int records);
void BenchSady(Report& report);

}  // namespace kvizomat::bench
