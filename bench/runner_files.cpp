// Question files of growing size: what a level does with its file (scan,
// draw, read of the record) and the completeness check, timed in this
// process on the file in the page cache beside reading the file itself.
#include <chrono>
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

}  // namespace

void BenchQuestionFiles(Report& report) {
    report.Heading("Question files");
    report.Line("| records | bytes | read from the page cache, us | scan + read of level 7, us | ratio | "
                "completeness check, us | ratio |");
    report.Line("|---|---|---|---|---|---|---|");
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
        const double scanUs = MedianMicroseconds([&] {
            testing::ScriptedRandom random({records / 15 / 2});
            game::GameContext context(console, random);
            context.state.questionFileName = path;
            game::DrawFileQuestion(context, "7");
        });
        const double checkUs = MedianMicroseconds([&] {
            SeededRandom random;
            game::GameContext context(console, random);
            // With fewer than 15 records it lists the missing levels and ends.
            try {
                game::CheckQuestionFile(context, path);
            } catch (const ProgramEnd&) {
            }
        });
        const PerRecord perRecord{scanUs * 1000 / records, checkUs * 1000 / records};
        if (records == 1000) {
            at1000 = perRecord;
        }
        atLargest = perRecord;
        report.Line("| " + std::to_string(records) + " | " + std::to_string(bytes.size()) + " | " + Fixed(readUs, 1) +
                    " | " + Fixed(scanUs, 1) + " | " + Fixed(scanUs / readUs, 2) + " | " + Fixed(checkUs, 1) + " | " +
                    Fixed(checkUs / readUs, 2) + " |");
    }
    report.Line("");
    report.Line("Target: each ratio to the page-cache read at most 3 (before: about 35 per pass). Growth from 1000 to " +
                std::to_string(kRecordSizes[std::size(kRecordSizes) - 1]) +
                " records, cost per record there / at 1000 (1 is linear): scan + read " +
                Fixed(atLargest.scanNs / at1000.scanNs, 3) + ", check " + Fixed(atLargest.checkNs / at1000.checkNs, 3) +
                ".");
}

}  // namespace kvizomat::bench
