// The question screen of the editor.
#include "editor/question_entry.h"

#include "common/console/keys.h"
#include "common/data/question_file.h"
#include "common/data/question_file_store.h"
#include "editor/editor_texts.h"

namespace kvizomat::editor {
namespace {

// Asks on the row until the text is neither empty nor over its limit; a
// refusal is shown on the row below while the user types again. Lengths
// are counted in the bytes of code page 852, one per typed character.
std::string AskText(Console& console, std::string_view prompt, int row, std::size_t maxLength,
                    std::string_view tooLong) {
    for (;;) {
        console.MoveCursor(1, row);
        console.Write(prompt);
        console.ClearToEndOfRow();
        std::string text = ReadTypedLine(console);
        if (!text.empty() && text.size() <= maxLength) {
            return text;
        }
        console.MoveCursor(1, row + 1);
        console.Write(text.empty() ? kEmptyEntry : tooLong);
        // The tail of a longer message shown before must not linger.
        console.ClearToEndOfRow();
    }
}

char AskCorrectLetter(Console& console) {
    console.MoveCursor(1, kCorrectLetterRow);
    console.Write(kCorrectLetterPrompt);
    console.ClearToEndOfRow();
    for (;;) {
        const KeyStroke key = console.ReadKeyStroke();
        if (key.extended) {
            continue;
        }
        const char letter = static_cast<char>(AsciiUpper(key.code));
        if (letter >= 'A' && letter <= 'D') {
            console.SetTextColor(kTypedColor);
            console.Write(letter);
            console.SetTextColor(kPromptColor);
            console.WriteLine();
            return letter;
        }
    }
}

}  // namespace

std::string ReadTypedLine(Console& console) {
    console.SetTextColor(kTypedColor);
    std::string line = console.ReadLine();
    console.SetTextColor(kPromptColor);
    return line;
}

void EnterQuestion(Console& console, const std::filesystem::path& workingFile, int level) {
    console.ClearScreen();
    QuestionRecord record;
    record.level = level;
    const std::string prompt =
        std::string(kQuestionPromptStart) + std::to_string(level) + std::string(kQuestionPromptEnd);
    record.questionText = AskText(console, prompt, 1, kMaxQuestionLength, kQuestionTooLong);
    std::string* const options[] = {&record.optionA, &record.optionB, &record.optionC, &record.optionD};
    for (std::size_t i = 0; i < std::size(kOptionPrompts); ++i) {
        const OptionPrompt& option = kOptionPrompts[i];
        *options[i] =
            AskText(console, option.prompt, option.row, static_cast<std::size_t>(option.maxLength), kOptionTooLong);
    }
    record.correctLetter = AskCorrectLetter(console);
    StoreQuestion(workingFile, record);
}

}  // namespace kvizomat::editor
