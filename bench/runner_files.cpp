// Question files of growing size: what a level does with its file (scan,
// draw, read of the record) and the completeness check, timed in this
// process on the file in the page cache beside reading the file itself.
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <fstream>

#include "bench/runner.h"
#include "common/console/console.h"
#include "common/console/program_end.h"
#include "common/console/random.h"
#include "common/console/test_double/fake_platform.h"
#include "common/data/question_file.h"
#include "game/context.h"
#include "game/question_files.h"
#include "game/question_files_reader.h"

namespace kvizomat::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRecordSizes[] = {10, 100, 1000, 4681, 100000};
constexpr auto kMinimumTiming = std::chrono::milliseconds(300);

std::string FileOfRecords(int records) {
    std::string file;
    for (int index = 0; index < records; ++index) {
        QuestionRecord record;
        record.level = index % 15 + 1;
        record.questionText = "Otazka cislo " + std::to_string(index) + ", ktora ma dlhsie znenie?";
        record.optionA = "Bratislava";
        record.optionB = "Kosice";
        record.optionC = "Zilina";
        record.optionD = "Banska Bystrica";
        record.correctLetter = 'B';
        file += QuestionRecordBytes(record);
    }
    return file;
}

// The median time of one call, in microseconds, over enough calls.
template <typename Body>
double MedianMicroseconds(Body&& body) {
    std::vector<double> times;
    const auto start = Clock::now();
    while (times.size() < 5 || Clock::now() - start < kMinimumTiming) {
        const auto before = Clock::now();
        body();
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - before).count());
    }
    return Median(times);
}

// The limit the readers are held against: the file's bytes read into a
// fresh buffer with plain system calls, from the page cache.
void ReadFromPageCache(const std::filesystem::path& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    ::fstat(descriptor, &status);
    const std::size_t size = static_cast<std::size_t>(status.st_size);
    std::unique_ptr<char[]> buffer(new char[size + 1]);
    std::size_t done = 0;
    for (ssize_t count = 0; (count = ::read(descriptor, buffer.get() + done, size + 1 - done)) > 0;) {
        done += static_cast<std::size_t>(count);
    }
    ::close(descriptor);
    // Keep the compiler from dropping the read.
    static_cast<void>(*static_cast<volatile char*>(buffer.get()));
}

// What a level does with its file: the scan, the draw, the record.
void ScanAndRead(game::GameContext& context, const std::filesystem::path& path) {
    context.state.questionFileName = path;
    game::DrawFileQuestion(context, "7");
}

// What the game does with a file once it is chosen.
void Check(game::GameContext& context, const std::filesystem::path& path) {
    // With fewer than 15 records it lists the missing levels and ends.
    try {
        game::CheckQuestionFile(context, path);
    } catch (const ProgramEnd&) {
    }
}

constexpr int kColdRuns = 15;

// The median of single calls, each the first of a fresh process (this
// runner started again), as the game makes it: its heap has never held
// the file, so each page of the buffer is a page fault.
double ColdMicroseconds(const char* kind, const std::filesystem::path& path, int records) {
    std::vector<double> times;
    for (int run = 0; run < kColdRuns; ++run) {
        const std::string command = "/proc/" + std::to_string(::getpid()) + "/exe cold-call " + kind + " '" +
                                    path.string() + "' " + std::to_string(records);
        FILE* child = ::popen(command.c_str(), "r");
        double us = 0;
        if (child == nullptr || std::fscanf(child, "%lf", &us) != 1) {
            us = 0;
        }
        if (child != nullptr) {
            ::pclose(child);
        }
        times.push_back(us);
    }
    return Median(times);
}

}  // namespace

int RunColdCall(const std::string& kind, const std::filesystem::path& path, int records) {
    // The console and the context are made first, as the game makes them
    // before any file.
    testing::FakePlatform platform;
    Console console(platform);
    testing::ScriptedRandom random({records / 15 / 2});
    game::GameContext context(console, random);
    if (kind == "level") {
        // The game's first level comes after the check of the same file.
        Check(context, path);
    }
    const auto before = Clock::now();
    if (kind == "check") {
        Check(context, path);
    } else {
        ScanAndRead(context, path);
    }
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - before).count();
    std::printf("%.1f\n", us);
    return 0;
}

void BenchQuestionFiles(Report& report) {
    report.Heading("Question files");
    report.Line(
        "| records | bytes | read from the page cache, us | scan + read of level 7, us | ratio | "
        "completeness check, us | ratio | scan + read, one cold call, us | scan + read after the check, us | "
        "check, one cold call, us |");
    report.Line("|---|---|---|---|---|---|---|---|---|---|");
    Folder folder;
    struct PerRecord {
        double scanNs = 0;
        double checkNs = 0;
    };
    PerRecord at1000;
    PerRecord atLargest;
    for (const int records : kRecordSizes) {
        const std::filesystem::path path = folder.path() / ("otazky.l" + std::to_string(records));
        const std::string bytes = FileOfRecords(records);
        std::ofstream(path, std::ios::binary) << bytes;
        const double readUs = MedianMicroseconds([&] { ReadFromPageCache(path); });
        // What a level does with a file: the scan, the draw, the record.
        // The console is made once, as the game makes it once.
        testing::FakePlatform platform;
        Console console(platform);
        testing::ScriptedRandom random;
        game::GameContext context(console, random);
        const double scanUs = MedianMicroseconds([&] {
            random.Add(records / 15 / 2);
            ScanAndRead(context, path);
        });
        const double checkUs = MedianMicroseconds([&] { Check(context, path); });
        const double coldScanUs = ColdMicroseconds("scan", path, records);
        const double levelUs = ColdMicroseconds("level", path, records);
        const double coldCheckUs = ColdMicroseconds("check", path, records);
        const PerRecord perRecord{scanUs * 1000 / records, checkUs * 1000 / records};
        if (records == 1000) {
            at1000 = perRecord;
        }
        atLargest = perRecord;
        report.Line("| " + std::to_string(records) + " | " + std::to_string(bytes.size()) + " | " + Fixed(readUs, 1) +
                    " | " + Fixed(scanUs, 1) + " | " + Fixed(scanUs / readUs, 2) + " | " + Fixed(checkUs, 1) + " | " +
                    Fixed(checkUs / readUs, 2) + " | " + Fixed(coldScanUs, 1) + " | " + Fixed(levelUs, 1) + " | " +
                    Fixed(coldCheckUs, 1) + " |");
    }
    report.Line("");
    report.Line(
        "Warm: the median of repeated calls in this process on one game context; cold: one call in a "
        "fresh process, as the game makes its first (the median of " +
        std::to_string(kColdRuns) +
        "); after the check: the scan of the game's first level in a fresh process that has just "
        "checked the file.");
    report.Line(
        "Target: each ratio to the page-cache read at most 3 (before: about 35 per pass). Growth from 1000 to " +
        std::to_string(kRecordSizes[std::size(kRecordSizes) - 1]) +
        " records, cost per record there / at 1000 (1 is linear): scan + read " +
        Fixed(atLargest.scanNs / at1000.scanNs, 3) + ", check " + Fixed(atLargest.checkNs / at1000.checkNs, 3) + ".");
}

}  // namespace kvizomat::bench
