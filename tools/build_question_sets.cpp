// Builds the shipped question sets at build time: every set of SOURCES'
// table, imported by kvizomat-sady's own code, into question files and their
// index in OUTPUT. With --table it prints the table of docs/question-sets.md
// for a folder of built sets instead.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "common/console/program_end.h"
#include "sady/shipped_sets.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const bool table = arguments.size() == 2 && arguments[0] == "--table";
    if (arguments.size() != 2 || (!table && arguments[0].starts_with("--"))) {
        std::fputs("Usage: build_question_sets SOURCES OUTPUT\n       build_question_sets --table OUTPUT\n", stderr);
        return 64;
    }
    int problems = 0;
    const kvizomat::ProgramOutcome outcome = kvizomat::RunProgram([&] {
        if (table) {
            std::fputs(kvizomat::sady::SetsTableMarkdown(std::string(arguments[1])).c_str(), stdout);
            return;
        }
        for (const std::string& problem :
             kvizomat::sady::BuildQuestionSets(std::string(arguments[0]), std::string(arguments[1]))) {
            std::fprintf(stderr, "%s\n", problem.c_str());
            ++problems;
        }
    });
    if (!outcome.errorLine.empty()) {
        std::fprintf(stderr, "build_question_sets: %s\n", outcome.errorLine.c_str());
        return outcome.status;
    }
    if (std::fflush(stdout) != 0) {
        return 1;
    }
    return problems == 0 ? outcome.status : 1;
}
