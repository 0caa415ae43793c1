// Apart from the drawing code: <term.h> defines every capability name as a
// macro, which would rename the table's members.
#include "common/console/terminal/capabilities.h"

#include <curses.h>
#include <term.h>

namespace kvizomat {
namespace {

// A string capability of the current terminal, or nullptr where it has none.
const char* Capability(const char* name) {
    char* value = tigetstr(name);
    return value == nullptr || value == reinterpret_cast<char*>(-1) ? nullptr : value;
}

bool Flag(const char* name) { return tigetflag(name) > 0; }

}  // namespace

TerminalCapabilities TerminalCapabilities::OfCurrentTerminal() {
    TerminalCapabilities caps;
    caps.clear = Capability("clear");
    caps.sgr0 = Capability("sgr0");
    caps.bold = Capability("bold");
    caps.blink = Capability("blink");
    caps.rev = Capability("rev");
    caps.setaf = Capability("setaf");
    caps.setab = Capability("setab");
    caps.setf = Capability("setf");
    caps.setb = Capability("setb");
    caps.cup = Capability("cup");
    caps.hpa = Capability("hpa");
    caps.vpa = Capability("vpa");
    caps.cuf = Capability("cuf");
    caps.cuf1 = Capability("cuf1");
    caps.cub = Capability("cub");
    caps.cub1 = Capability("cub1");
    caps.cr = Capability("cr");
    caps.el = Capability("el");
    caps.backColourErase = Flag("bce");
    caps.marginScrolls = Flag("am") && !Flag("xenl");
    caps.rmkx = Capability("rmkx");
    caps.cnorm = Capability("cnorm");
    caps.rmcup = Capability("rmcup");
    return caps;
}

}  // namespace kvizomat
