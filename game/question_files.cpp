// The choice of a question file at the start of a game and its check for a
// question at every level, before level 1 is played.
#include "game/question_files.h"

#include <array>
#include <optional>
#include <string>
#include <variant>

#include "common/console/colors.h"
#include "common/console/program_end.h"
#include "common/console/text.h"
#include "common/data/files.h"
#include "common/data/question_file.h"
#include "common/data/question_file_search.h"
#include "game/kit.h"
#include "game/question_files_reader.h"

namespace kvizomat::game {
namespace {

using namespace kvizomat::literals;
namespace fs = std::filesystem;

constexpr int kTitleBackground = kRed;
constexpr int kTextColor = kWhite;
constexpr int kRefusalColor = kRed;
constexpr int kTitleColumn = 30;
constexpr int kPromptRow = 3;
constexpr int kInputColumn = 23;
constexpr int kRefusalRow = 10;
constexpr int kRefusalPauseMs = 800;
constexpr int kListRow = 5;

constexpr DualText kTitle{"Ktorý súbor mám použiť?"_cp, "Ktory subor mam pouzit?"_cp};
constexpr DualText kPrompt{"Vyber si čislo súboru:"_cp, "Vyber si cislo súboru:"_cp};
constexpr std::string_view kRange = "Rozsah: 0 - ";
constexpr std::string_view kRefusal = "Chyba!";
constexpr std::string_view kMissingStart = "Chyba ti ";
constexpr std::string_view kMissingEnd = ". otazka.";

// A file whose record cannot be played is refused with its place and why.
constexpr DualText kDamagedFile{"Poškodený súbor: "_cp, "Poskodeny subor: "_cp};
constexpr std::string_view kDamagedLine = "Riadok ";
struct FaultText {
    RecordFault fault;
    DualText text;
};
constexpr std::array<FaultText, 6> kFaultTexts = {{
    {RecordFault::CutShort, {"záznam končí predčasne"_cp, "zaznam konci predcasne"_cp}},
    {RecordFault::NumberLine, {"chybné číslo otázky"_cp, "chybne cislo otazky"_cp}},
    {RecordFault::EmptyQuestion, {"prázdne znenie otázky"_cp, "prazdne znenie otazky"_cp}},
    {RecordFault::Label, {"chybný názov riadku"_cp, "chybny nazov riadku"_cp}},
    {RecordFault::EmptyOption, {"prázdna možnosť"_cp, "prazdna moznost"_cp}},
    {RecordFault::CorrectLetter, {"správna možnosť nie je A až D"_cp, "spravna moznost nie je A az D"_cp}},
}};

// A line of input as the console reads it, except that Esc leaves.
std::optional<std::string> ReadChoiceLine(Console& console) {
    std::string line;
    for (;;) {
        const KeyStroke key = console.ReadKeyStroke();
        if (key.extended) {
            continue;
        }
        if (key.code == kKeyEscape) {
            return std::nullopt;
        }
        if (key.code == kKeyEnter) {
            console.WriteLine();
            return line;
        }
        if (key.code == kKeyBackspace) {
            if (!line.empty()) {
                line.pop_back();
                console.Write("\b \b");
            }
            continue;
        }
        if (key.code < 32 || line.size() >= kMaxLineLength) {
            continue;
        }
        line += static_cast<char>(key.code);
        console.Write(static_cast<char>(key.code));
    }
}

void DrawChoiceScreen(GameContext& context, int fileCount) {
    Console& console = context.console;
    console.SetBackground(kBlack);
    console.ClearScreen();
    console.SetBackground(kTitleBackground);
    console.MoveCursor(1, 1);
    console.ClearToEndOfRow();
    console.SetTextColor(kTextColor);
    console.MoveCursor(kTitleColumn, 1);
    console.Write(PickText(context, kTitle));
    console.SetBackground(kBlack);
    console.MoveCursor(1, kPromptRow);
    console.WriteLine(PickText(context, kPrompt));
    console.Write(kRange);
    console.Write(std::to_string(fileCount - 1));
    console.ClearToEndOfRow();
}

[[noreturn]] void RefuseDamagedFile(GameContext& context, const fs::path& location, std::int64_t line,
                                    RecordFault fault) {
    Console& console = context.console;
    console.SetTextColor(kTextColor);
    console.SetBackground(kBlack);
    console.MoveCursor(1, kListRow);
    console.Write(PickText(context, kDamagedFile));
    console.WriteLine(location.string());
    console.Write(kDamagedLine);
    console.Write(std::to_string(line));
    console.Write(": ");
    for (const FaultText& text : kFaultTexts) {
        if (text.fault == fault) {
            console.WriteLine(PickText(context, text.text));
        }
    }
    EndProgram(0);
}

void ListMissingLevels(GameContext& context, const std::array<bool, kLevelCount>& levelSeen) {
    Console& console = context.console;
    console.SetTextColor(kTextColor);
    console.SetBackground(kBlack);
    console.MoveCursor(1, kListRow);
    bool missing = false;
    for (int level = 1; level <= kLevelCount; ++level) {
        if (!levelSeen[static_cast<std::size_t>(level - 1)]) {
            console.Write(kMissingStart);
            console.Write(std::to_string(level));
            console.WriteLine(kMissingEnd);
            missing = true;
        }
    }
    if (missing) {
        EndProgram(0);
    }
}

}  // namespace

std::vector<fs::path> CountQuestionFiles(const GameContext& context, std::string_view searchPath) {
    const QuestionFileKind kind = WithDiacritics(context) ? QuestionFileKind::WithDiacritics : QuestionFileKind::Plain;
    return ListQuestionFiles(kind, searchPath);
}

int ChooseQuestionFile(GameContext& context, int fileCount) {
    Console& console = context.console;
    for (;;) {
        DrawChoiceScreen(context, fileCount);
        console.MoveCursor(kInputColumn, kPromptRow);
        const auto line = ReadChoiceLine(console);
        if (!line) {
            EndProgram(0);
        }
        const auto number = ParseWholeNumber(*line);
        if (number && *number >= 0 && *number < fileCount) {
            return static_cast<int>(*number);
        }
        console.SetTextColor(kRefusalColor);
        console.MoveCursor(1, kRefusalRow);
        console.Write(kRefusal);
        console.Delay(kRefusalPauseMs);
    }
}

void CheckQuestionFile(GameContext& context, const fs::path& location) {
    std::array<bool, kLevelCount> levelSeen{};
    const std::string_view text = context.questionFileReader.Read(location);
    // Records are taken as the scan takes them, so the records checked here
    // are exactly those the game can draw; a record it never draws (level
    // 0 or 16, "05.", a marker without a number after it) is left alone.
    ForEachTakenMarker(text, MarkerLineStarts(location, text),
                       [&](std::size_t marker, std::size_t numberLine, std::string_view number) {
                           const int level = LevelPickedBy(number);
                           if (level == 0) {
                               return;
                           }
                           const RecordLines record = RecordLinesFrom(text, numberLine);
                           levelSeen[static_cast<std::size_t>(level - 1)] = true;
                           const auto parsed = ParseQuestionRecordView(record.View());
                           if (const auto* problem = std::get_if<RecordProblem>(&parsed)) {
                               RefuseDamagedFile(context, location,
                                                 LineNumberAt(text, marker) + problem->lineInRecord - 1,
                                                 problem->fault);
                           }
                       });
    ListMissingLevels(context, levelSeen);
}

void SelectQuestionFile(GameContext& context) {
    const std::vector<fs::path> files = CountQuestionFiles(context, SearchPathFromEnvironment());
    const int chosen = ChooseQuestionFile(context, static_cast<int>(files.size()));
    const fs::path& location = files[static_cast<std::size_t>(chosen)];
    CheckQuestionFile(context, location);
    context.state.questionFileName = location;
}

}  // namespace kvizomat::game
