// The list pages, the mark page and the top-row text entry.
#include "setup/pages.h"

#include <string>

#include "common/data/settings.h"
#include "setup/key_characters.h"
#include "setup/screen_kit.h"

namespace kvizomat::setup {
namespace {

constexpr int kDemonstrationColumn = 17;
constexpr int kMarkColumn = 2;
constexpr int kTextEntryRow = 10;
constexpr std::string_view kTextPrompt = "Zadaj text:";
constexpr std::string_view kTextRefusal = "Text nesmie obsahahovat tieto znaky: ";

void WriteAt(Console& console, int column, int row, std::string_view text) {
    console.MoveCursor(column, row);
    console.Write(text);
}

void PaintMark(Console& console, int index, BarState state) {
    const int row = kFirstItemRow + index;
    const char mark = static_cast<char>(kPassedMarks[static_cast<std::size_t>(index)]);
    console.SetBackground(state == BarState::Highlighted ? kBlue : kBlack);
    console.MoveCursor(kMarkColumn - 1, row);
    console.Write(std::string{' ', mark, ' '});
    console.MoveCursor(kMarkColumn, row);
    console.SetBackground(kBlack);
}

}  // namespace

void ColourListPage(Console& console, const ListPage& page) {
    OpenScreen(console, page.title);
    DrawItems(console, page.entries);
    if (page.extra == PageExtra::DiacriticsDemonstration) {
        WriteAt(console, kDemonstrationColumn, kFirstItemRow, page_texts::kDiacriticsDemonstration);
        WriteAt(console, kDemonstrationColumn, kFirstItemRow + 1, page_texts::kDiacriticsAdvice);
    }
    const int chosen = RunItemBar(console, page.entries);
    RewriteSetting(page.key, std::to_string(page.values[static_cast<std::size_t>(chosen)]));
}

void MarkPage(Console& console) {
    OpenScreen(console, kMarkPageTitle);
    console.SetTextColor(kLightGrey);
    for (std::size_t i = 0; i < kPassedMarks.size(); ++i) {
        const std::string mark(1, static_cast<char>(kPassedMarks[i]));
        WriteAt(console, kMarkColumn, kFirstItemRow + static_cast<int>(i), mark);
    }
    const int chosen = BarMenu(console, static_cast<int>(kPassedMarks.size()),
                               [&](int index, BarState state) { PaintMark(console, index, state); });
    RewriteSetting(SettingsKey::PassedMark, std::to_string(kPassedMarks[static_cast<std::size_t>(chosen)]));
}

void EnterTopRowText(Console& console) {
    for (;;) {
        console.SetBackground(kBlack);
        console.SetTextColor(kLightGrey);
        WriteAt(console, 1, kTextEntryRow, kTextPrompt);
        console.ClearToEndOfRow();
        const std::string text = console.ReadLine(Echo::Visible);
        if (!ContainsKeyCharacter(text)) {
            RewriteSetting(SettingsKey::TopRowText, text);
            return;
        }
        // The refusal lands on the row below the input and stays there while
        // the prompt is shown again.
        console.SetTextColor(kRed);
        console.Write('\a');
        console.Write(kTextRefusal);
        console.Write(kKeyCharacterList);
    }
}

}  // namespace kvizomat::setup
