// The question sets that come with the game. Their sources are CSV files
// with a note column (sady/sets/NAME.csv), named and described in one table
// (sady/sets/sets.tsv); at build time the import's own code turns each into
// a question file and its plain copy, numbered in the table's order, beside
// an index of what was built. kvizomat-sady lists the index and copies a
// set into the game folder.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/data/levels.h"

namespace kvizomat::sady {

// The table of the sources, and the index among the built files.
inline constexpr std::string_view kSetTableName = "sets.tsv";
inline constexpr std::string_view kSetIndexName = "index.tsv";

// One line of the table, fields separated by tabs: the name a player types
// (lower-case letters, digits and hyphens, the source file's name without
// .csv), the set's title and its theme, both in UTF-8.
struct SetDescription {
    std::string name;
    std::string title;
    std::string theme;
};

// Blank lines and lines starting with "#" are passed over. Every problem
// with a line, each naming it.
struct SetTable {
    std::vector<SetDescription> sets;
    std::vector<std::string> problems;
};
SetTable ReadSetTable(std::string_view bytes);

// A set as built: question file `number` of the folder holds it.
struct BuiltSet {
    SetDescription description;
    int number = 0;
    int questions = 0;
};

// Imports every set of the table in `sources` into `output` (made if need
// be): otazky.lNN and otazky.bNN for the set in place NN of the table, and
// the index. Question files of an earlier build that the table no longer
// names are removed. A source that the import would refuse, or a set that
// the game would not play, is a problem; with any problem there is no index
// (so nothing lists or adds a set of a failed build). Returns the problems,
// each on its own line of text.
std::vector<std::string> BuildQuestionSets(const std::filesystem::path& sources, const std::filesystem::path& output);

// The index of a folder of built sets; FileError when it cannot be read.
std::vector<BuiltSet> ReadSetIndex(const std::filesystem::path& folder);

// The question file of a built set in its folder.
std::filesystem::path SetFileLocation(const std::filesystem::path& folder, const BuiltSet& set);

// The questions of each level in a built set's file, as the game counts them.
std::array<int, kLevelCount> QuestionsPerLevel(const std::filesystem::path& folder, const BuiltSet& set);

// The table of the built sets for docs/question-sets.md, in Markdown.
std::string SetsTableMarkdown(const std::filesystem::path& folder);

}  // namespace kvizomat::sady
