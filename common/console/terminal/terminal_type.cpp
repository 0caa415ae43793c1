// The terminal type's check, apart from the drawing code: <term.h> defines
// every capability name as a macro.
#include "common/console/terminal/terminal_type.h"

#include <unistd.h>

#include <curses.h>
#include <term.h>

#include "common/console/terminal/capabilities.h"

namespace kvizomat {

bool TerminalTypeIsUsable() {
    int error = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) {
        return false;
    }
    const bool usable = TerminalCapabilities::OfCurrentTerminal().cup != nullptr;
    del_curterm(cur_term);
    return usable;
}

}  // namespace kvizomat
