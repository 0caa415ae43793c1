// Every text the question editor shows; it has one version only.
#pragma once

#include <string_view>

#include "common/console/colors.h"
#include "common/console/text.h"
#include "common/data/question_file.h"

namespace kvizomat::editor {

using kvizomat::literals::operator""_cp;

// Prompts and messages are light green, what the user types is yellow.
inline constexpr int kPromptColor = kLightGreen;
inline constexpr int kTypedColor = kYellow;

// The length limits (kMaxQuestionLength and the option limits) belong to
// the question-file format, which every writer of question files keeps.
inline constexpr int kNotFoundPauseMs = 800;
inline constexpr int kCreatingPauseMs = 1400;
inline constexpr int kCreatingRow = 10;

inline constexpr std::string_view kFileScreenFirstRow =
    "Zadaj cislo súboru, do ktoreho chces zapisovat, alebo stlac N pre"_cp;
inline constexpr std::string_view kFileScreenSecondRow = "vytvorenie noveho súboru:"_cp;
inline constexpr std::string_view kFileNotFound = "Taky subor som nenasiel!"_cp;
inline constexpr std::string_view kNoRoomForFile = "Novy subor uz nemozem vytvorit!"_cp;
inline constexpr std::string_view kCreatingFile = "Vytvaram súbor: "_cp;

inline constexpr std::string_view kLevelPrompt = "Zadaj cislo otazky ktore chces doplnit:"_cp;
inline constexpr std::string_view kLevelOutOfRange = "Menej ako 15 a viac ako 0"_cp;
inline constexpr std::string_view kPressEnter = "Enter"_cp;
inline constexpr int kLevelKeyColumn = 40;

inline constexpr std::string_view kQuestionPromptStart = "Znenie "_cp;
inline constexpr std::string_view kQuestionPromptEnd = ". otazky:"_cp;
inline constexpr std::string_view kCorrectLetterPrompt = "Zadaj spravnu moznost v pismene:"_cp;
inline constexpr std::string_view kEmptyEntry = "Ta tak sa nebavime!"_cp;
inline constexpr std::string_view kQuestionTooLong = "Znenie musi byt kratsie!"_cp;
inline constexpr std::string_view kOptionTooLong = "Kratsiu moznost!"_cp;
inline constexpr std::string_view kContinue = "Pokracujeme?"_cp;

// The option prompts, each on its own row, with the longest text allowed.
struct OptionPrompt {
    std::string_view prompt;
    int row;
    int maxLength;
};
inline constexpr OptionPrompt kOptionPrompts[] = {
    {"Zadaj moznost A:"_cp, 2, kMaxShortOptionLength},
    {"Zadaj moznost B:"_cp, 3, kMaxLongOptionLength},
    {"Zadaj moznost C:"_cp, 4, kMaxShortOptionLength},
    {"Zadaj moznost D:"_cp, 5, kMaxLongOptionLength},
};
inline constexpr int kCorrectLetterRow = 6;

}  // namespace kvizomat::editor
