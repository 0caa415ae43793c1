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

}  // namespace kvizomat::setup
