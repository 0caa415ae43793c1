// The four options of a question by index (0 to 3 for A to D): their texts,
// letters, names and places on the question screen, and which one is correct.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "game/context.h"

namespace kvizomat::game {

inline constexpr int kOptionCount = 4;

struct OptionPlace {
    int column;
    int row;
};

// Each option is shown as its letter, ": " and its text from its place.
inline constexpr std::array<OptionPlace, kOptionCount> kOptionPlaces = {{{1, 10}, {20, 10}, {1, 11}, {20, 11}}};
inline constexpr std::array<char, kOptionCount> kOptionLetters = {'A', 'B', 'C', 'D'};
inline constexpr std::array<std::string_view, kOptionCount> kOptionNames = {"alfa", "beta", "gama", "delta"};

inline std::array<std::string_view, kOptionCount> OptionTexts(const Question& question) {
    return {question.optionA, question.optionB, question.optionC, question.optionD};
}

// The last option whose text equals the correct text; nothing when none does.
inline std::optional<int> CorrectOptionIndex(const Question& question) {
    std::optional<int> correct;
    const auto texts = OptionTexts(question);
    for (int index = 0; index < kOptionCount; ++index) {
        if (texts[static_cast<std::size_t>(index)] == question.correctText) {
            correct = index;
        }
    }
    return correct;
}

// The option a key names (either case); nothing for any other key.
inline std::optional<int> OptionIndexOfKey(KeyStroke key) {
    if (key.extended) {
        return std::nullopt;
    }
    if (key.code >= 'A' && key.code <= 'D') {
        return key.code - 'A';
    }
    if (key.code >= 'a' && key.code <= 'd') {
        return key.code - 'a';
    }
    return std::nullopt;
}

}  // namespace kvizomat::game
