// The shipped question sets: their table, their build and their index.
#include "sady/shipped_sets.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "common/console/program_end.h"
#include "common/data/files.h"
#include "common/data/question_file.h"
#include "common/data/question_file_search.h"
#include "common/data/question_file_store.h"
#include "common/data/whole_file.h"
#include "sady/question_file_report.h"
#include "sady/question_set.h"

namespace kvizomat::sady {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kIndexHeader = "# number\tname\tquestions\ttitle\ttheme\n";

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t end = text.find(separator); end != std::string_view::npos; end = text.find(separator, start)) {
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// The lines that count: neither blank nor a comment, without their line ends.
template <typename Visit>
void ForEachLine(std::string_view bytes, Visit visit) {
    int number = 0;
    for (std::string_view line : Split(bytes, '\n')) {
        ++number;
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (line.empty() || line.starts_with('#')) {
            continue;
        }
        visit(number, line);
    }
}

bool IsSetName(std::string_view name) {
    return !name.empty() && name.front() != '-' && name.back() != '-' &&
           std::all_of(name.begin(), name.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; });
}

std::string FileName(int number) { return QuestionFileName(QuestionFileKind::WithDiacritics, number); }

int Total(const std::array<int, kLevelCount>& perLevel) {
    int total = 0;
    for (const int count : perLevel) {
        total += count;
    }
    return total;
}

// What the game would say against a built file, as lines of text.
std::vector<std::string> GameProblems(const std::string& where, const CompletenessReport& report) {
    std::vector<std::string> problems;
    for (const Fault& fault : report.unplayable) {
        problems.push_back(where + ": " + DescribeLineFault(fault));
    }
    for (const int level : report.missingLevels) {
        problems.push_back(where + ": no question of level " + std::to_string(level));
    }
    return problems;
}

// Removes the question files of an earlier build past the sets built now.
void RemoveStaleFiles(const fs::path& output, std::size_t count) {
    for (std::size_t number = count; number < static_cast<std::size_t>(kMaxQuestionFiles); ++number) {
        for (const QuestionFileKind kind : {QuestionFileKind::WithDiacritics, QuestionFileKind::Plain}) {
            const fs::path stale = output / QuestionFileName(kind, static_cast<int>(number));
            std::error_code error;
            fs::remove(stale, error);
            if (error) {
                throw FileError(stale, error.value());
            }
        }
    }
}

}  // namespace

SetTable ReadSetTable(std::string_view bytes) {
    SetTable table;
    ForEachLine(bytes, [&](int number, std::string_view line) {
        const std::string where = std::string(kSetTableName) + ": line " + std::to_string(number) + ": ";
        const std::vector<std::string_view> fields = Split(line, '\t');
        if (fields.size() != 3) {
            table.problems.push_back(where + std::to_string(fields.size()) +
                                     " fields where 3 are needed (name, title, theme, between tabs)");
            return;
        }
        if (!IsSetName(fields[0])) {
            table.problems.push_back(where + "\"" + std::string(fields[0]) +
                                     "\" is no set name (lower-case letters, digits and hyphens)");
            return;
        }
        if (fields[1].empty() || fields[2].empty()) {
            table.problems.push_back(where + "a set needs its title and its theme");
            return;
        }
        if (std::any_of(table.sets.begin(), table.sets.end(),
                        [&](const SetDescription& set) { return set.name == fields[0]; })) {
            table.problems.push_back(where + "the set " + std::string(fields[0]) + " is named twice");
            return;
        }
        table.sets.push_back({std::string(fields[0]), std::string(fields[1]), std::string(fields[2])});
    });
    if (table.sets.size() > static_cast<std::size_t>(kMaxQuestionFiles)) {
        table.problems.push_back(std::string(kSetTableName) + ": more sets than question file numbers");
    }
    return table;
}

std::vector<std::string> BuildQuestionSets(const fs::path& sources, const fs::path& output) {
    const SetTable table = ReadSetTable(ReadWholeFile(sources / kSetTableName));
    std::vector<std::string> problems = table.problems;
    std::vector<std::string> files;
    std::string index(kIndexHeader);
    for (std::size_t number = 0; number < table.sets.size(); ++number) {
        const SetDescription& set = table.sets[number];
        const std::string source = set.name + ".csv";
        const ImportedSet imported = ReadQuestionSet(ReadWholeFile(sources / source));
        for (const Fault& fault : imported.faults) {
            problems.push_back(source + ": " + DescribeRowFault(fault));
        }
        if (!imported.faults.empty()) {
            continue;
        }
        std::string bytes = QuestionFileBytes(imported.records);
        files.push_back(std::move(bytes));
        index += (number < 10 ? "0" : "") + std::to_string(number) + "\t" + set.name + "\t" +
                 std::to_string(imported.records.size()) + "\t" + set.title + "\t" + set.theme + "\n";
    }
    fs::create_directories(output);
    // Whatever fails, no index is left to list or add a set of this build.
    std::error_code ignored;
    fs::remove(output / kSetIndexName, ignored);
    if (!problems.empty()) {
        return problems;
    }
    for (std::size_t number = 0; number < files.size(); ++number) {
        const fs::path location = output / FileName(static_cast<int>(number));
        WriteQuestionFilePair(location, files[number], {.link = LinkAtName::Refuse});
        const std::vector<std::string> found =
            GameProblems(table.sets[number].name + ".csv", CheckLikeTheGame(ReadQuestionFileBytes(location).View()));
        problems.insert(problems.end(), found.begin(), found.end());
    }
    if (problems.empty()) {
        RemoveStaleFiles(output, files.size());
        WriteWholeFile(output / kSetIndexName, index, {.link = LinkAtName::Refuse});
    }
    return problems;
}

std::vector<BuiltSet> ReadSetIndex(const fs::path& folder) {
    const fs::path location = folder / kSetIndexName;
    std::vector<BuiltSet> sets;
    ForEachLine(ReadWholeFile(location), [&](int, std::string_view line) {
        const std::vector<std::string_view> fields = Split(line, '\t');
        const auto number = fields.size() == 5 ? ParseWholeNumber(fields[0]) : std::nullopt;
        const auto questions = fields.size() == 5 ? ParseWholeNumber(fields[2]) : std::nullopt;
        if (!number || *number >= kMaxQuestionFiles || !questions) {
            throw FileError(location, EINVAL);
        }
        sets.push_back({{std::string(fields[1]), std::string(fields[3]), std::string(fields[4])},
                        static_cast<int>(*number),
                        static_cast<int>(*questions)});
    });
    return sets;
}

fs::path SetFileLocation(const fs::path& folder, const BuiltSet& set) { return folder / FileName(set.number); }

std::array<int, kLevelCount> QuestionsPerLevel(const fs::path& folder, const BuiltSet& set) {
    return CheckLikeTheGame(ReadQuestionFileBytes(SetFileLocation(folder, set)).View()).recordsPerLevel;
}

std::string SetsTableMarkdown(const fs::path& folder) {
    std::string table =
        "| Set | `add` name | Theme | Questions | Levels |\n"
        "|---|---|---|---:|---|\n";
    int all = 0;
    for (const BuiltSet& set : ReadSetIndex(folder)) {
        const std::array<int, kLevelCount> perLevel = QuestionsPerLevel(folder, set);
        const auto [fewest, most] = std::minmax_element(perLevel.begin(), perLevel.end());
        const int covered =
            static_cast<int>(std::count_if(perLevel.begin(), perLevel.end(), [](int count) { return count > 0; }));
        std::string levels = covered == kLevelCount ? "1–15" : std::to_string(covered) + " of 15";
        levels += ", " +
                  (*fewest == *most ? std::to_string(*most) : std::to_string(*fewest) + "–" + std::to_string(*most)) +
                  " each";
        const int total = Total(perLevel);
        all += total;
        table += "| " + set.description.title + " | `" + set.description.name + "` | " + set.description.theme + " | " +
                 std::to_string(total) + " | " + levels + " |\n";
    }
    table += "| All sets | | | " + std::to_string(all) + " | |\n";
    return table;
}

}  // namespace kvizomat::sady
