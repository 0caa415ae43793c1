// The settings pages: each shows a list under its title, lets the user pick
// an entry with the bar and writes the entry's value to its key at once.
// None can be left without writing, and Esc does nothing.
#pragma once

#include "common/console/console.h"
#include "setup/page_tables.h"

namespace kvizomat::setup {

// A colour list: the value the chosen entry stands for is written.
void ColourListPage(Console& console, const ListPage& page);
// A choice list works the same way; its entries stand for the key's choices.
inline void ChoicePage(Console& console, const ListPage& page) { ColourListPage(console, page); }

// The mark of a passed question, with its three-column bar.
void MarkPage(Console& console);

// The top-row text, typed on the submenu's own screen from row 10. A text
// with a key character is refused with a red message and the bell, and the
// prompt comes back until a text is accepted; an empty text is accepted.
void EnterTopRowText(Console& console);

}  // namespace kvizomat::setup
