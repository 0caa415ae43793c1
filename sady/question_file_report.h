// What a question file holds, read as the game reads it: every record in
// file order for an export, and the game's completeness check with every
// problem it finds rather than the first.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/data/files.h"
#include "common/data/question_file.h"
#include "sady/question_set.h"

namespace kvizomat::sady {

// The whole file, as the game reads it; its lines are split as the game
// splits them (CR LF, CR or LF). FileError where the game would fail too,
// a file too large for the game's line offsets included.
FileBytes ReadQuestionFileBytes(const std::filesystem::path& location);

// The fault in words.
std::string_view RecordFaultText(RecordFault fault);

// Every record the game could play, in file order. Whatever else the file
// holds is skipped with its line and why: a record the game refuses, one of
// a level it never draws, lines outside any record. A record that the game
// plays but the editor would not have stored (a text over its limit) is
// kept and named in the notes, since an import of it will be refused. Each
// record goes to the sink as it is read: memory holds one at a time.
struct FileRecords {
    std::int64_t records = 0;
    std::vector<Fault> skipped;
    std::vector<Fault> notes;
};
FileRecords ReadRecordsInOrder(std::string_view file, const std::function<void(const QuestionRecord&)>& sink);

// The game's check: the records its scan picks for each level, each of them
// parsed as the game parses it before level 1. The game stops at the first
// unplayable record and lists missing levels only after a clean pass; this
// lists them all.
struct CompletenessReport {
    std::array<int, kLevelCount> recordsPerLevel{};
    std::vector<Fault> unplayable;  // the line the game names, and why
    std::vector<int> missingLevels;
    bool Playable() const { return unplayable.empty() && missingLevels.empty(); }
};
CompletenessReport CheckLikeTheGame(std::string_view file);

}  // namespace kvizomat::sady
