// Question files of growing size: the scan and read of one level, and the
// completeness check, timed in this process on the file in the page cache.
#include <chrono>
#include <fstream>

#include "bench/runner.h"
#include "common/console.h"
#include "common/program_end.h"
#include "common/question_file.h"
#include "common/random.h"
#include "common/test_double/fake_platform.h"
#include "game/context.h"
#include "game/question_files.h"

namespace kvizomat::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRecordSizes[] = {10, 100, 1000, 4681};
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

}  // namespace

void BenchQuestionFiles(Report& report) {
    report.Heading("Question files");
    report.Line("| records | bytes | scan + read of level 7, us | per record, ns | completeness check, us | per record, ns |");
    report.Line("|---|---|---|---|---|---|");
    Folder folder;
    double perRecordScan1000 = 0;
    double perRecordCheck1000 = 0;
    for (const int records : kRecordSizes) {
        const std::filesystem::path path = folder.path() / ("otazky.l" + std::to_string(records));
        const std::string bytes = FileOfRecords(records);
        std::ofstream(path, std::ios::binary) << bytes;
        const double scanUs = MedianMicroseconds([&] {
            const game::LineTable table = game::ScanQuestionFile(path, "7");
            game::ReadQuestionRecord(path, table[table.size() / 2]);
        });
        const double checkUs = MedianMicroseconds([&] {
            testing::FakePlatform platform;
            Console console(platform);
            SeededRandom random;
            game::GameContext context(console, random);
            // With fewer than 15 records it lists the missing levels and ends.
            try {
                game::CheckQuestionFile(context, path);
            } catch (const ProgramEnd&) {
            }
        });
        const double scanNs = scanUs * 1000 / records;
        const double checkNs = checkUs * 1000 / records;
        if (records == 1000) {
            perRecordScan1000 = scanNs;
            perRecordCheck1000 = checkNs;
        }
        report.Line("| " + std::to_string(records) + " | " + std::to_string(bytes.size()) + " | " + Fixed(scanUs, 1) +
                    " | " + Fixed(scanNs, 0) + " | " + Fixed(checkUs, 1) + " | " + Fixed(checkNs, 0) + " |");
        if (records == 4681) {
            report.Line("");
            report.Line("Growth from 1000 to 4681 records, cost per record at 4681 / at 1000 (1 is linear): scan " +
                        Fixed(scanNs / perRecordScan1000, 3) + ", check " + Fixed(checkNs / perRecordCheck1000, 3) +
                        ".");
        }
    }
}

}  // namespace kvizomat::bench
