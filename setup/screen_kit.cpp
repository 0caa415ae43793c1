// The title bar and the centring writer.
#include "setup/screen_kit.h"

#include <algorithm>

namespace kvizomat::setup {

void TitleBar(Console& console, std::string_view text, int row) {
    console.SetBackground(kBlue);
    console.MoveCursor(1, row);
    console.ClearToEndOfRow();
    console.SetTextColor(kWhite);
    CentredText(console, text);
    console.SetBackground(kBlack);
}

void CentredText(Console& console, std::string_view text) {
    // A text of 78 characters or more would start left of the screen; it
    // starts at column 1 instead and runs on into the rows below.
    const int halfLength = static_cast<int>(text.size() / 2);
    console.MoveCursor(std::max(1, 40 - halfLength), console.CursorRow());
    console.Write(text);
}

void OpenScreen(Console& console, std::string_view title) {
    console.SetBackground(kBlack);
    console.ClearScreen();
    TitleBar(console, title, kTitleRow);
}

}  // namespace kvizomat::setup
