// The start-up password of the game: the page that sets, changes or removes
// it. Changing or removing a set password needs the old one first; a wrong
// old password ends setup at once and leaves the settings file untouched.
// Every password typed here stays invisible on the screen.
#pragma once

#include "common/console/console.h"

namespace kvizomat::setup {

// "Zmeny: Heslo - Passwort": "Na heslo" or "Bez hesla", each leading to its
// dialog from row 10; the page has no other way out.
void RunPasswordPage(Console& console);

// For a setup that a visitor drives over the web, where the password page's
// own check would not stop "Reset do normalu": with a password set, the
// password page's title and its "Stare heslo:" come first, with the same
// one try; without one, nothing is drawn.
void RequirePasswordToStart(Console& console);

}  // namespace kvizomat::setup
