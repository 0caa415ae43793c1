// The reset of every setting to its default, after a question: the only
// place that creates the settings file, and it needs none to exist.
#pragma once

#include "common/console/console.h"

namespace kvizomat::setup {

// "Reset do normalu!": Enter writes the default file, Esc leaves it alone;
// every other key is ignored. Returns to the main menu either way.
void WriteDefaultSettings(Console& console);

}  // namespace kvizomat::setup
