// The reset dialog.
#include "setup/reset.h"

#include <string>
#include <string_view>

#include "common/data/settings.h"
#include "setup/screen_kit.h"

namespace kvizomat::setup {
namespace {

constexpr std::string_view kTitle = "Reset do normalu!";
constexpr std::string_view kQuestion = "Naozaj to chces? -- Enter (Ano) -- Esc (Nie):";
constexpr std::string_view kProgress = "Reseting.";
constexpr int kQuestionRow = 2;

enum class Answer { Yes, No };

Answer AskForReset(Console& console) {
    for (;;) {
        const KeyStroke key = console.ReadKeyStroke();
        if (key.Is(kKeyEnter)) {
            return Answer::Yes;
        }
        if (key.Is(kKeyEscape)) {
            return Answer::No;
        }
    }
}

}  // namespace

void WriteDefaultSettings(Console& console) {
    OpenScreen(console, kTitle);
    console.SetTextColor(kWhite);
    console.MoveCursor(1, kQuestionRow);
    console.Write(kQuestion);
    if (AskForReset(console) == Answer::No) {
        return;
    }
    console.MoveCursor(1, kQuestionRow + 1);
    console.Write(kProgress);
    console.Write(".");
    // The file is replaced in one step, so that an interrupted reset leaves
    // the old file rather than a half-written one; the dots still count the
    // creation and each of the lines.
    ReplaceSettingsFile(DefaultSettingsText());
    console.Write(".");
    console.Write(std::string(DefaultSettingsLines().size(), '.'));
}

}  // namespace kvizomat::setup
