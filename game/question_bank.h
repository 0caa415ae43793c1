// The built-in questions: five for every level of the game, each kept in the
// two versions of the game's texts (with diacritics in CP852, and plain), so
// a game can be played without any question file.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "common/data/levels.h"

namespace kvizomat {

inline constexpr int kBankEntriesPerLevel = 5;

// Question texts fit row 8 of the question screen; options A and C stand in
// the left column and have less room than B and D on the right.
inline constexpr std::size_t kBankQuestionMaxBytes = 55;
inline constexpr std::size_t kBankLeftOptionMaxBytes = 16;   // A and C
inline constexpr std::size_t kBankRightOptionMaxBytes = 20;  // B and D

struct BankVersion {
    std::string_view question;
    std::string_view optionA, optionB, optionC, optionD;
    char correctLetter = 'A';  // 'A' to 'D'
    std::string_view reveal;   // the text of the option correctLetter names
};

struct BankEntry {
    BankVersion withDiacritics;
    BankVersion plain;
};

using BankLevel = std::array<BankEntry, kBankEntriesPerLevel>;
using BankTable = std::array<BankLevel, kLevelCount>;

// Level 1 is BuiltinBank[0]; all texts are CP852 bytes.
extern const BankTable BuiltinBank;

// Entry 1 to 5 of level 1 to 15. A number out of range is taken as the
// nearest valid one, so a caller's slip shows a real question instead of
// reading past the table.
const BankEntry& BuiltinBankEntry(int level, int entry);

}  // namespace kvizomat
