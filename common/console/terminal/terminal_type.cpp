// The terminal type's check, apart from the drawing code: <term.h> defines
// every capability name as a macro.
#include "common/console/terminal/terminal_type.h"

#include <unistd.h>

#include <curses.h>
#include <term.h>

namespace kvizomat {

bool TerminalTypeIsUsable() {
    int error = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) {
        return false;
    }
    const char* cursorAddress = tigetstr("cup");
    const bool usable = cursorAddress != nullptr && cursorAddress != reinterpret_cast<char*>(-1);
    del_curterm(cur_term);
    return usable;
}

}  // namespace kvizomat
