// Every terminfo capability the terminal backend uses, in one table: the
// drawing's, the end's and the terminal type's check all read them from
// here, so that which capabilities the backend depends on is one list.
#pragma once

namespace kvizomat {

// The current terminal's capabilities (after setupterm or initscr),
// looked up once; nullptr where it lacks one. The strings belong to the
// terminal's entry.
struct TerminalCapabilities {
    static TerminalCapabilities OfCurrentTerminal();

    // Drawing: clearing, attributes, colours (setaf/setab, or the old
    // setf/setb), cursor motions and erasing to the end of a line.
    const char* clear = nullptr;
    const char* sgr0 = nullptr;
    const char* bold = nullptr;
    const char* blink = nullptr;
    const char* rev = nullptr;
    const char* setaf = nullptr;
    const char* setab = nullptr;
    const char* setf = nullptr;
    const char* setb = nullptr;
    const char* cup = nullptr;
    const char* hpa = nullptr;
    const char* vpa = nullptr;
    const char* cuf = nullptr;
    const char* cuf1 = nullptr;
    const char* cub = nullptr;
    const char* cub1 = nullptr;
    const char* cr = nullptr;
    const char* el = nullptr;
    bool backColourErase = false;
    bool marginScrolls = false;  // wraps at once after the last column
    // Leaving the screen modes (keypad, cursor, alternate screen); sgr0
    // above leaves the attributes.
    const char* rmkx = nullptr;
    const char* cnorm = nullptr;
    const char* rmcup = nullptr;
};

}  // namespace kvizomat
