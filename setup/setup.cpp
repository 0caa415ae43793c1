// The settings program's entry point: the main menu, shown at once. No file
// is read before a page or a preview needs one.
#include "setup/setup.h"

#include "setup/menus.h"
#include "setup/password_pages.h"

namespace kvizomat::setup {

void RunSetup(Console& console, const SetupStart& start) {
    if (start.passwordFirst) {
        RequirePasswordToStart(console);
    }
    RunMenu(console, MainMenu());
}

}  // namespace kvizomat::setup
