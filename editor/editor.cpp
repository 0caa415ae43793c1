// The question editor: choose or create a file, then add questions to it
// one level number at a time until the user stops with Esc.
#include "editor/editor.h"

#include <algorithm>

#include "common/console/colors.h"
#include "common/console/program_end.h"
#include "common/data/files.h"
#include "common/data/question_file.h"
#include "common/data/question_file_search.h"
#include "editor/editor_texts.h"
#include "editor/question_entry.h"

namespace kvizomat::editor {
namespace {

namespace fs = std::filesystem;

bool IsBlank(std::string_view line) {
    return std::all_of(line.begin(), line.end(), [](char character) { return character == ' '; });
}

// A new, empty "l" file with the first free number, in the current folder.
fs::path CreateQuestionFile(Console& console, std::string_view searchPath) {
    const auto existing = ListQuestionFiles(QuestionFileKind::WithDiacritics, searchPath);
    if (existing.size() >= static_cast<std::size_t>(kMaxQuestionFiles)) {
        console.Write(kNoRoomForFile);
        EndProgram(0);
    }
    const std::string name = QuestionFileName(QuestionFileKind::WithDiacritics, static_cast<int>(existing.size()));
    console.MoveCursor(1, kCreatingRow);
    console.Write(kCreatingFile);
    console.Write(name);
    console.Delay(kCreatingPauseMs);
    // Its plain copy comes with the first question. A link at the name,
    // even one that leads nowhere, is refused rather than written through.
    CreateNewFile(name);
    return name;
}

fs::path ChooseWorkingFile(Console& console, std::string_view searchPath) {
    for (;;) {
        console.ClearScreen();
        console.WriteLine(kFileScreenFirstRow);
        console.Write(kFileScreenSecondRow);
        const std::string line = ReadTypedLine(console);
        if (line == "N" || line == "n") {
            return CreateQuestionFile(console, searchPath);
        }
        const auto number = ParseWholeNumber(line);
        if (!number) {
            continue;
        }
        const auto files = ListQuestionFiles(QuestionFileKind::WithDiacritics, searchPath);
        if (*number >= 0 && *number < static_cast<long long>(files.size())) {
            return files[static_cast<std::size_t>(*number)];
        }
        console.Write(kFileNotFound);
        console.Delay(kNotFoundPauseMs);
    }
}

int AskLevel(Console& console) {
    for (;;) {
        console.ClearScreen();
        console.Write(kLevelPrompt);
        std::string line;
        // Empty lines before the number are passed over, as a number read is.
        do {
            line = ReadTypedLine(console);
        } while (IsBlank(line));
        const auto level = ParseWholeNumber(line);
        if (level && *level >= 1 && *level <= kLevelCount) {
            return static_cast<int>(*level);
        }
        console.WriteLine(kLevelOutOfRange);
        console.Write(kPressEnter);
        console.MoveCursor(kLevelKeyColumn, 1);
        // A whole key, so that an extended key leaves nothing for the next line.
        console.ReadKeyStroke();
    }
}

// Enter goes on, Esc stops; every other key is ignored.
bool AskToContinue(Console& console) {
    console.WriteLine(kContinue);
    for (;;) {
        const KeyStroke key = console.ReadKeyStroke();
        if (key.Is(kKeyEnter)) {
            return true;
        }
        if (key.Is(kKeyEscape)) {
            return false;
        }
    }
}

}  // namespace

void RunEditor(Console& console, std::string_view searchPath) {
    console.SetBackground(kBlack);
    console.SetTextColor(kPromptColor);
    const fs::path workingFile = ChooseWorkingFile(console, searchPath);
    do {
        EnterQuestion(console, workingFile, AskLevel(console));
    } while (AskToContinue(console));
}

}  // namespace kvizomat::editor
