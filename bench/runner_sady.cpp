// kvizomat-sady on a question set of 100 000 rows: the import of a CSV and
// the export of the question file it made, each a process of its own, timed
// from start to exit with its peak memory, beside the sizes of the files so
// that the memory can be held against them.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/runner.h"

namespace kvizomat::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRows = 100000;
constexpr int kRuns = 5;

// Rows as a spreadsheet in a Slovak locale saves them: semicolons, quotes
// where a text holds one, letters of two bytes in UTF-8. Written row by row:
// the runner stays small, since a started program's peak memory counts the
// pages its parent had when it forked.
void WriteSetOfRows(const std::filesystem::path& path, int rows) {
    std::ofstream out(path, std::ios::binary);
    out << "\xEF\xBB\xBFlevel;question;A;B;C;D;correct\r\n";
    for (int index = 0; index < rows; ++index) {
        out << index % 15 + 1 << ";\"Otázka číslo " << index
            << "; ktorá má dlhšie znenie?\";Bratislava;Košice;Žilina;Banská Bystrica;B\r\n";
    }
}

struct Run {
    double milliseconds = 0;
    long peakKib = 0;
    int status = 0;
};

// One run of the tool in the folder, its output thrown away.
Run RunTool(const std::string& tool, const std::filesystem::path& folder, const std::vector<std::string>& arguments) {
    std::vector<std::string> words = {tool};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> variables = {"KVIZOMAT_DIR=" + folder.string(), "PATH=/usr/bin:/bin", "LANG=C.UTF-8"};
    std::vector<char*> envp;
    for (std::string& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    Run run;
    const auto start = Clock::now();
    // fork, not posix_spawn: a child that shares its parent's memory until
    // the exec starts with the parent's peak as its own.
    const pid_t child = ::fork();
    if (child < 0) {
        std::perror("fork");
        std::exit(1);
    }
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child) {
        std::perror("wait4");
        std::exit(1);
    }
    run.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    run.peakKib = usage.ru_maxrss;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

struct Figures {
    double medianMs = 0;
    long peakKib = 0;
};

Figures Repeated(const std::string& tool, const std::filesystem::path& folder,
                 const std::vector<std::string>& arguments) {
    std::vector<double> times;
    Figures figures;
    for (int run = 0; run < kRuns; ++run) {
        const Run once = RunTool(tool, folder, arguments);
        if (once.status != 0) {
            std::fprintf(stderr, "kvizomat-sady ended with status %d\n", once.status);
            std::exit(1);
        }
        times.push_back(once.milliseconds);
        figures.peakKib = std::max(figures.peakKib, once.peakKib);
    }
    figures.medianMs = Median(times);
    return figures;
}

long KibOf(const std::filesystem::path& path) {
    return static_cast<long>((std::filesystem::file_size(path) + 1023) / 1024);
}

}  // namespace

void BenchSady(Report& report) {
    // Another build of the tool to hold against this one, such as the tree
    // before a change: KVIZOMAT_BENCH_SADY=PATH scripts/bench.sh sady.
    const char* other = std::getenv("KVIZOMAT_BENCH_SADY");
    const std::string tool = other != nullptr && *other != '\0' ? other : kSady;
    Folder folder;
    const std::filesystem::path csv = folder.path() / "set.csv";
    WriteSetOfRows(csv, kRows);
    std::ofstream(folder.path() / "kvizomat.cfg").close();
    const Figures import = Repeated(tool, folder.path(), {"import", "--replace", csv.string(), "00"});
    const Figures exported = Repeated(tool, folder.path(), {"export", "00", (folder.path() / "out.csv").string()});
    // The least a process of the same kind takes: the tool's version line.
    const Figures version = Repeated(tool, folder.path(), {"--version"});

    report.Heading("kvizomat-sady on 100 000 rows");
    report.Line("Each command run " + std::to_string(kRuns) +
                " times as a process of its own: the median time from start to exit, and the largest peak "
                "memory (maximum resident set).");
    report.Line("");
    report.Line("| command | input KiB | output KiB | median ms | peak memory KiB |");
    report.Line("|---|---|---|---|---|");
    report.Line("| `import --replace set.csv 00` | " + std::to_string(KibOf(csv)) + " | " +
                std::to_string(KibOf(folder.path() / "otazky.l00")) + " + " +
                std::to_string(KibOf(folder.path() / "otazky.b00")) + " | " + Fixed(import.medianMs, 1) + " | " +
                std::to_string(import.peakKib) + " |");
    report.Line("| `export 00 out.csv` | " + std::to_string(KibOf(folder.path() / "otazky.l00")) + " | " +
                std::to_string(KibOf(folder.path() / "out.csv")) + " | " + Fixed(exported.medianMs, 1) + " | " +
                std::to_string(exported.peakKib) + " |");
    report.Line("| `--version` | | | " + Fixed(version.medianMs, 1) + " | " + std::to_string(version.peakKib) + " |");
}

}  // namespace kvizomat::bench
