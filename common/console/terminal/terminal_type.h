// Whether the terminal type in TERM can show the screen at all.
#pragma once

namespace kvizomat {

// True when terminfo knows the type and it can move the cursor to any
// cell. A type without that (dumb, a printing terminal) would take the
// screen as a stream of text, so it is refused like an unknown one.
bool TerminalTypeIsUsable();

}  // namespace kvizomat
