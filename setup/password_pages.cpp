// The password page with its set and removal dialogs.
#include "setup/password_pages.h"

#include <array>
#include <string>
#include <string_view>

#include "common/console/program_end.h"
#include "common/data/files.h"
#include "common/data/password.h"
#include "common/data/settings.h"
#include "setup/bar_menu.h"
#include "setup/key_characters.h"
#include "setup/screen_kit.h"

namespace kvizomat::setup {
namespace {

constexpr std::string_view kTitle = "Zmeny: Heslo - Passwort";
constexpr std::array<BarItem, 2> kItems{{{"Na heslo", 12}, {"Bez hesla", 12}}};
constexpr int kSetItem = 0;
constexpr int kDialogRow = 10;

constexpr std::string_view kOldPrompt = "Stare heslo:";
constexpr std::string_view kNewPrompt = "Zadaj heslo:";
constexpr std::string_view kConfirmPrompt = "Potvrd heslo:";
constexpr std::string_view kLeadingZero = "Heslo sa nesmie zacinat nulou!";
constexpr std::string_view kKeyCharacterRefusal = "Heslo nesmie obsahahovat tieto znaky: ";
constexpr std::string_view kNoPassword = "Heslo nie je aktivovane!";
constexpr std::string_view kRemoved = "Kvizomat Odhesleny!";
constexpr int kNoPasswordMs = 800;
constexpr int kRemovedMs = 700;
constexpr std::string_view kNoPasswordValue = "0";

// Every reader takes a value that begins with "0" for a file without a
// password, the game's start-up included.
bool PasswordIsSet() {
    const std::string stored = ReadSettingText(SettingsKey::Password);
    return stored.empty() || stored.front() != '0';
}

// The prompt in white, then the typed line in black on black, echoed as
// blanks besides.
std::string ReadHiddenLine(Console& console, std::string_view prompt) {
    console.SetTextColor(kWhite);
    console.Write(prompt);
    console.SetTextColor(kBlack);
    return console.ReadLine(Echo::Hidden);
}

// One try: a wrong old password ends the program, without a message and
// with the screen as it stands.
void RequireOldPassword(Console& console) {
    std::string typed = ReadHiddenLine(console, kOldPrompt);
    const bool matches = VerifyPassword(typed, ReadSettingText(SettingsKey::Password));
    WipeSecret(typed);
    if (!matches) {
        EndProgram(0);
    }
}

enum class Verdict { Accepted, Refused };

// Shows why a new password is refused, if it is, where the cursor stands.
Verdict JudgeNewPassword(Console& console, std::string_view password, std::string_view confirmation) {
    if (password != confirmation) {
        return Verdict::Refused;
    }
    if (!password.empty() && password.front() == '0') {
        console.SetTextColor(kLightRed);
        console.Write(kLeadingZero);
        // A whole key, so that an arrow's second code does not reach the
        // next prompt as a typed letter.
        console.ReadKeyStroke();
        return Verdict::Refused;
    }
    if (ContainsKeyCharacter(password)) {
        console.SetTextColor(kRed);
        console.Write('\a');
        console.Write(kKeyCharacterRefusal);
        console.Write(kKeyCharacterList);
        return Verdict::Refused;
    }
    return Verdict::Accepted;
}

void SetPassword(Console& console) {
    console.MoveCursor(1, kDialogRow);
    console.SetTextColor(kWhite);
    console.SetBackground(kBlack);
    if (PasswordIsSet()) {
        RequireOldPassword(console);
    }
    for (;;) {
        console.SetTextColor(kWhite);
        console.Write(kNewPrompt);
        console.SetTextColor(kBlack);
        console.ClearToEndOfRow();
        std::string password = console.ReadLine(Echo::Hidden);
        std::string confirmation = ReadHiddenLine(console, kConfirmPrompt);
        const Verdict verdict = JudgeNewPassword(console, password, confirmation);
        WipeSecret(confirmation);
        if (verdict == Verdict::Accepted) {
            const std::string stored = EncodePassword(password);
            WipeSecret(password);
            RewritePasswordSetting(stored);
            return;
        }
        WipeSecret(password);
    }
}

void RemovePassword(Console& console) {
    if (!PasswordIsSet()) {
        console.SetBackground(kBlack);
        console.SetTextColor(kRed);
        console.MoveCursor(1, kDialogRow);
        console.Write(kNoPassword);
        console.Delay(kNoPasswordMs);
        return;
    }
    console.MoveCursor(1, kDialogRow);
    console.SetBackground(kBlack);
    RequireOldPassword(console);
    console.SetTextColor(kLightGreen);
    console.Write(kRemoved);
    console.Delay(kRemovedMs);
    RewritePasswordSetting(kNoPasswordValue);
}

}  // namespace

void RequirePasswordToStart(Console& console) {
    // No settings file, no password: the main menu, whose "Reset do
    // normalu" writes the file a game needs.
    if (!FileExists(kSettingsFileName) || !PasswordIsSet()) {
        return;
    }
    OpenScreen(console, kTitle);
    console.MoveCursor(1, kDialogRow);
    console.SetBackground(kBlack);
    RequireOldPassword(console);
}

void RunPasswordPage(Console& console) {
    OpenScreen(console, kTitle);
    if (ChooseItem(console, kItems) == kSetItem) {
        SetPassword(console);
    } else {
        RemovePassword(console);
    }
}

}  // namespace kvizomat::setup
