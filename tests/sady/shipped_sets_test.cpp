// The question sets that come with the game, as this build made them: each
// source follows the editor's rules and notes where every fact can be
// checked, each built file passes the game's own check, no question of any
// set or of the built-in bank repeats another, and docs/question-sets.md
// shows the sets as they are.
#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/console/cp852.h"
#include "common/data/files.h"
#include "common/data/question_file.h"
#include "game/question_bank.h"
#include "sady/csv_table.h"
#include "sady/question_file_report.h"
#include "sady/question_set.h"
#include "sady/shipped_sets.h"

namespace kvizomat::sady {
namespace {

namespace fs = std::filesystem;

const fs::path kSources = fs::path(KVIZOMAT_SOURCE_DIR) / "sady" / "sets";
const fs::path kBuilt = KVIZOMAT_QUESTION_SETS_DIR;

// A set's playing needs ten questions a level: a club evening of ten games
// then meets no question twice.
constexpr int kQuestionsPerLevel = 10;

SetTable Table() { return ReadSetTable(ReadWholeFile(kSources / kSetTableName)); }

TEST(ShippedSets, TheTableNamesEverySourceAndTheBuildEverySetOfIt) {
    const SetTable table = Table();
    EXPECT_EQ(table.problems, std::vector<std::string>{});
    std::vector<std::string> listed;
    for (const SetDescription& set : table.sets) {
        listed.push_back(set.name + ".csv");
    }
    std::vector<std::string> present;
    for (const auto& entry : fs::directory_iterator(kSources)) {
        if (entry.path().extension() == ".csv") {
            present.push_back(entry.path().filename().string());
        }
    }
    std::sort(listed.begin(), listed.end());
    std::sort(present.begin(), present.end());
    EXPECT_EQ(present, listed) << "a source that the table does not name is never built";

    const std::vector<BuiltSet> built = ReadSetIndex(kBuilt);
    ASSERT_EQ(built.size(), table.sets.size());
    for (std::size_t i = 0; i < built.size(); ++i) {
        EXPECT_EQ(built[i].description.name, table.sets[i].name);
        EXPECT_EQ(built[i].description.title, table.sets[i].title);
        EXPECT_EQ(built[i].number, static_cast<int>(i));
    }
}

TEST(ShippedSets, EverySourceKeepsTheEditorsRulesAndANoteForEveryQuestion) {
    for (const SetDescription& set : Table().sets) {
        const std::string csv = ReadWholeFile(kSources / (set.name + ".csv"));
        const ImportedSet imported = ReadQuestionSet(csv);
        for (const Fault& fault : imported.faults) {
            ADD_FAILURE() << set.name << ".csv: " << DescribeRowFault(fault);
        }
        std::vector<std::vector<std::string>> rows;
        const CsvEnd end =
            ReadCsv(csv, [&](const CsvRow& row) { rows.emplace_back(row.fields.begin(), row.fields.end()); });
        ASSERT_FALSE(end.error) << set.name;
        ASSERT_FALSE(rows.empty()) << set.name;
        ASSERT_GE(rows.front().size(), 8u) << set.name << ".csv has no note column";
        EXPECT_EQ(rows.front()[7], kNoteColumnName) << set.name;
        for (std::size_t i = 1; i < rows.size(); ++i) {
            EXPECT_TRUE(rows[i].size() >= 8 && !rows[i][7].empty())
                << set.name << ".csv: row " << i + 1 << " says nowhere where its fact can be checked";
        }
    }
}

TEST(ShippedSets, EveryBuiltSetPassesTheGamesCheckWithTenQuestionsOfEveryLevel) {
    for (const BuiltSet& set : ReadSetIndex(kBuilt)) {
        const fs::path location = SetFileLocation(kBuilt, set);
        const CompletenessReport report = CheckLikeTheGame(ReadQuestionFileBytes(location).View());
        for (const Fault& fault : report.unplayable) {
            ADD_FAILURE() << set.description.name << ": " << DescribeLineFault(fault);
        }
        EXPECT_EQ(report.missingLevels, std::vector<int>{}) << set.description.name;
        int total = 0;
        for (int level = 1; level <= kLevelCount; ++level) {
            const int count = report.recordsPerLevel[static_cast<std::size_t>(level - 1)];
            EXPECT_GE(count, kQuestionsPerLevel) << set.description.name << ", level " << level;
            total += count;
        }
        EXPECT_EQ(total, set.questions) << set.description.name;
        EXPECT_EQ(ReadWholeFile(kBuilt / QuestionFileName(QuestionFileKind::Plain, set.number)),
                  ToPlainLetters(ReadWholeFile(location)))
            << set.description.name;
    }
}

// A question's text as a player would tell it apart: plain letters, small
// letters, nothing but letters and digits.
std::string Comparable(std::string_view cp852) {
    std::string text;
    for (const char byte : ToPlainLetters(cp852)) {
        const auto value = static_cast<unsigned char>(byte);
        if (value >= 'A' && value <= 'Z') {
            text += static_cast<char>(value - 'A' + 'a');
        } else if ((value >= 'a' && value <= 'z') || (value >= '0' && value <= '9') || value >= 0x80) {
            text += byte;
        }
    }
    return text;
}

TEST(ShippedSets, NoQuestionOfTheSetsAndTheBuiltInBankSharesItsText) {
    std::map<std::string, std::vector<std::string>> where;
    for (int level = 1; level <= kLevelCount; ++level) {
        for (int entry = 1; entry <= kBankEntriesPerLevel; ++entry) {
            const BankVersion& question = BuiltinBankEntry(level, entry).withDiacritics;
            where[Comparable(question.question)].push_back("the built-in bank, level " + std::to_string(level) + ": " +
                                                           Cp852ToUtf8(question.question));
        }
    }
    for (const BuiltSet& set : ReadSetIndex(kBuilt)) {
        const FileBytes bytes = ReadQuestionFileBytes(SetFileLocation(kBuilt, set));
        const FileRecords file = ReadRecordsInOrder(bytes.View(), [&](const QuestionRecord& record) {
            where[Comparable(record.questionText)].push_back(set.description.name + ", level " +
                                                             std::to_string(record.level) + ": " +
                                                             Cp852ToUtf8(record.questionText));
        });
        EXPECT_EQ(file.skipped.size() + file.notes.size(), 0u) << set.description.name;
    }
    std::vector<std::string> duplicates;
    for (const auto& [text, places] : where) {
        if (places.size() > 1) {
            std::string line;
            for (const std::string& place : places) {
                line += (line.empty() ? "" : " = ") + place;
            }
            duplicates.push_back(line);
        }
    }
    EXPECT_EQ(duplicates, std::vector<std::string>{});
}

// The game tells options apart by their exact texts alone: of two equal
// ones the later counts as the answer, so a question with two equal options
// has either two right answers or a right one that judges as wrong.
TEST(ShippedSets, EveryQuestionHasFourDifferentOptions) {
    for (const BuiltSet& set : ReadSetIndex(kBuilt)) {
        const FileBytes bytes = ReadQuestionFileBytes(SetFileLocation(kBuilt, set));
        ReadRecordsInOrder(bytes.View(), [&](const QuestionRecord& record) {
            const std::array<std::string, 4> options = {record.optionA, record.optionB, record.optionC, record.optionD};
            for (std::size_t i = 0; i < options.size(); ++i) {
                for (std::size_t j = i + 1; j < options.size(); ++j) {
                    EXPECT_NE(options[i], options[j])
                        << set.description.name << ", level " << record.level << ": "
                        << Cp852ToUtf8(record.questionText) << " has options " << static_cast<char>('A' + i) << " and "
                        << static_cast<char>('A' + j) << " alike";
                }
            }
        });
    }
}

TEST(ShippedSets, TheDocumentsTableIsTheBuiltSets) {
    const std::string document = ReadWholeFile(fs::path(KVIZOMAT_SOURCE_DIR) / "docs" / "question-sets.md");
    const std::string table = SetsTableMarkdown(kBuilt);
    EXPECT_NE(document.find("\n\n" + table + "\n"), std::string::npos)
        << "docs/question-sets.md has not the table of the sets; make it again with\n"
        << "  build/dev/tools/build_question_sets --table build/dev/sady/sets\n"
        << "which prints:\n"
        << table;
}

}  // namespace
}  // namespace kvizomat::sady
