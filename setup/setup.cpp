// The settings program's entry point: the main menu, shown at once. No file
// is read before a page or a preview needs one.
#include "setup/setup.h"

#include "setup/menus.h"

namespace kvizomat::setup {

void RunSetup(Console& console) { RunMenu(console, MainMenu()); }

}  // namespace kvizomat::setup
