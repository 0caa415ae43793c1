// The game's question-file readers over arbitrary files: the completeness
// check, the scan of each level and the read of every record it finds. A
// file that the check accepts must give every level a record, and every
// record found must read into a question whose correct text is one of its
// options and whose texts are no longer than the kept part of a line; the
// scan must list exactly the records that the format assigns to the level. A refused file may fail to read, but only as a file error.
#include <string>
#include <vector>

#include "common/console/console.h"
#include "common/console/program_end.h"
#include "common/console/random.h"
#include "common/console/test_double/fake_platform.h"
#include "common/data/files.h"
#include "common/data/question_file.h"
#include "fuzz/checks/checks.h"
#include "fuzz/checks/scratch_files.h"
#include "game/context.h"
#include "game/question_files.h"
#include "game/question_files_reader.h"

namespace kvizomat::fuzz {
namespace {

constexpr std::string_view kFileName = "otazky.l00";
constexpr char kMarker = 4;

// Lines as the file layer reads them: CR LF, a lone CR or a lone LF ends one.
std::vector<std::string> SplitLines(std::string_view file) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < file.size()) {
        const std::size_t end = file.find_first_of("\r\n", at);
        if (end == std::string_view::npos) {
            lines.emplace_back(file.substr(at));
            break;
        }
        lines.emplace_back(file.substr(at, end - at));
        at = end + (file[end] == '\r' && end + 1 < file.size() && file[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

// The marker lines of the level's records by the format: a line starting
// with the marker, not itself the number line of a marker before it, whose
// next line begins with the level and a full stop (one digit) or with the
// two digits of the level.
game::LineTable RecordsOfLevelByFormat(const std::vector<std::string>& lines, int level) {
    const std::string levelText = std::to_string(level);
    const std::string prefix = level < 10 ? levelText + "." : levelText;
    game::LineTable table;
    for (std::size_t index = 0; index + 1 < lines.size(); ++index) {
        if (lines[index].empty() || lines[index][0] != kMarker) {
            continue;
        }
        if (lines[index + 1].starts_with(prefix)) {
            table.push_back(static_cast<std::int64_t>(index + 1));
        }
        ++index;  // the number line is never a marker line itself
    }
    return table;
}

bool OneLine(const std::string& text) {
    return text.find_first_of("\r\n") == std::string::npos && text.size() <= kMaxRecordLineLength;
}

Failure CheckQuestion(const game::Question& question) {
    const std::string* options[] = {&question.optionA, &question.optionB, &question.optionC, &question.optionD};
    bool correctIsAnOption = false;
    for (const std::string* option : options) {
        if (option->empty() || !OneLine(*option)) {
            return "a record read with an empty option, a line end in one or one too long";
        }
        correctIsAnOption = correctIsAnOption || *option == question.correctText;
    }
    if (question.questionText.empty() || !OneLine(question.questionText)) {
        return "a record read with an empty question, a line end in it or too long";
    }
    if (!correctIsAnOption || question.revealText != question.correctText) {
        return "a record read whose correct text is not one of its options";
    }
    return std::nullopt;
}

// True when the check let the file be played, false when it ended the program.
bool CheckAccepts() {
    testing::FakePlatform platform;
    Console console(platform);
    SeededRandom random;
    game::GameContext context(console, random);
    try {
        game::CheckQuestionFile(context, std::string(kFileName));
        return true;
    } catch (const ProgramEnd& end) {
        if (end.status != 0) {
            throw;
        }
        return false;
    }
}

Failure CheckLevel(const std::vector<std::string>& lines, int level, bool accepted) {
    const game::LineTable table = game::ScanQuestionFile(std::string(kFileName), std::to_string(level));
    if (table != RecordsOfLevelByFormat(lines, level)) {
        return "the scan of level " + std::to_string(level) + " lists other records than the format assigns";
    }
    if (accepted && table.empty()) {
        return "an accepted file has no record of level " + std::to_string(level);
    }
    for (const std::int64_t markerLine : table) {
        try {
            if (auto failure = CheckQuestion(game::ReadQuestionRecord(std::string(kFileName), markerLine))) {
                return failure;
            }
        } catch (const FileError&) {
            if (accepted) {
                return "a record of an accepted file could not be read, at line " + std::to_string(markerLine);
            }
        }
    }
    return std::nullopt;
}

}  // namespace

Failure CheckQuestionFileInput(Bytes input) {
    const std::string file(input.begin(), input.end());
    EmptyCurrentFolder();
    WriteScratchFile(kFileName, file);
    const std::vector<std::string> lines = SplitLines(file);
    try {
        const bool accepted = CheckAccepts();
        for (int level = 1; level <= 15; ++level) {
            if (auto failure = CheckLevel(lines, level, accepted)) {
                return failure;
            }
        }
    } catch (const FileError& error) {
        return "a file error on a readable file: " + error.Message();
    } catch (const ProgramEnd& end) {
        return "the check ended the program with status " + std::to_string(end.status);
    }
    return std::nullopt;
}

}  // namespace kvizomat::fuzz
