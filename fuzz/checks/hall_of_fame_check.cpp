// The hall-of-fame screen over arbitrary files. It must list the file to
// its end whatever the bytes; and for a file of short names without control
// codes, show exactly the names of the file: the first twenty in the first
// column from row 5, the last twenty-two of the rest in the second column.
#include <string>
#include <vector>

#include "common/console/console.h"
#include "common/console/program_end.h"
#include "common/console/random.h"
#include "common/console/test_double/fake_platform.h"
#include "fuzz/checks/checks.h"
#include "fuzz/checks/scratch_files.h"
#include "game/context.h"
#include "game/hall_of_fame.h"

namespace kvizomat::fuzz {
namespace {

constexpr int kFillerBytes = 19;
constexpr std::size_t kFirstColumnNames = 20;
constexpr std::size_t kSecondColumnNames = 22;
// Names this short never reach the second column from the first.
constexpr std::size_t kShortNameBytes = 39;

// The names by the format: each character followed by its filler, "#" after
// the last; a name cut short by the end of the file counts too.
std::vector<std::string> NamesByFormat(std::string_view file) {
    std::vector<std::string> names;
    std::string name;
    bool open = false;
    for (std::size_t at = 0; at < file.size();) {
        if (file[at] == game::kRecordEnd) {
            names.push_back(name);
            name.clear();
            open = false;
            ++at;
            continue;
        }
        name += file[at];
        open = true;
        at += 1 + kFillerBytes;
    }
    if (open) {
        names.push_back(name);
    }
    return names;
}

bool PlainNames(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (name.size() > kShortNameBytes) {
            return false;
        }
        for (const char character : name) {
            const auto code = static_cast<unsigned char>(character);
            if (code == 7 || code == 8 || code == 10 || code == 13) {
                return false;
            }
        }
    }
    return true;
}

std::string Cells(const Screen& screen, int column, int row, std::size_t count) {
    std::string bytes;
    for (std::size_t at = 0; at < count; ++at) {
        bytes += static_cast<char>(screen.At(column + static_cast<int>(at), row).glyph);
    }
    return bytes;
}

Failure CheckListedNames(const Screen& screen, const std::vector<std::string>& names) {
    for (std::size_t index = 0; index < names.size() && index < kFirstColumnNames; ++index) {
        const int row = 5 + static_cast<int>(index);
        // Column 40 is the second column's, which may hold a name of its own.
        const std::string shown = names[index].size() < kShortNameBytes ? names[index] + " " : names[index];
        if (Cells(screen, 1, row, shown.size()) != shown) {
            return "name " + std::to_string(index + 1) + " is not shown whole on row " + std::to_string(row);
        }
    }
    if (names.size() <= kFirstColumnNames) {
        return std::nullopt;
    }
    const std::size_t rest = names.size() - kFirstColumnNames;
    const std::size_t firstShown = names.size() - std::min(rest, kSecondColumnNames);
    for (std::size_t index = firstShown; index < names.size(); ++index) {
        const int row = 4 + static_cast<int>(index - firstShown);
        if (Cells(screen, 40, row, names[index].size() + 1) != names[index] + " ") {
            return "name " + std::to_string(index + 1) + " is not shown whole at column 40 of row " +
                   std::to_string(row);
        }
    }
    return std::nullopt;
}

}  // namespace

Failure CheckHallOfFameInput(Bytes input) {
    const std::string file(input.begin(), input.end());
    EmptyCurrentFolder();
    WriteScratchFile(game::kHallOfFameFileName, file);
    testing::FakePlatform platform;
    platform.Press('x').Press('y');
    Console console(platform);
    SeededRandom random;
    game::GameContext context(console, random);
    const ProgramOutcome outcome = RunProgram([&] { game::ShowHallOfFame(context); });
    if (outcome.status != 0 || !outcome.errorLine.empty()) {
        return "the hall of fame ended the program: " + outcome.errorLine;
    }
    if (!platform.ScriptDone()) {
        return "the hall of fame did not read its two keys";
    }
    if (console.screen().RowText(1).find("Kvizomatom sa stali:") == std::string::npos) {
        return "the title row is gone after the list";
    }
    const std::vector<std::string> names = NamesByFormat(file);
    return PlainNames(names) ? CheckListedNames(console.screen(), names) : std::nullopt;
}

}  // namespace kvizomat::fuzz
