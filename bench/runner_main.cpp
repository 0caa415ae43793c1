// The benchmark runner: every figure of docs/performance.md, as markdown on
// standard output. Run it with scripts/bench.sh.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <iomanip>

#include "bench/runner.h"

namespace kvizomat::bench {

Folder::Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kvizomat-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    path_ = pattern;
}

Folder::~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string Fixed(double value, int decimals) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(decimals) << value;
    return out.str();
}

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace kvizomat::bench

int main(int argc, char** argv) {
    using namespace kvizomat::bench;
    const std::string only = argc > 1 ? argv[1] : "all";
    if (only == "cold-call" && argc == 5) {
        return RunColdCall(argv[2], argv[3], std::atoi(argv[4]));
    }
    Report report;
    const struct {
        const char* name;
        void (*run)(Report&);
    } parts[] = {// First, while the runner is small: a started program's peak memory
                 // counts the runner's own pages until it replaces them.
                 {"startup", BenchStartUp}, {"sady", BenchSady},   {"files", BenchQuestionFiles},
                 {"output", BenchOutput},   {"tones", BenchTones}, {"pacing", BenchPacing},
                 {"idle", BenchIdle}};
    for (const auto& part : parts) {
        if (only == "all" || only == part.name) {
            part.run(report);
        }
    }
    return 0;
}
