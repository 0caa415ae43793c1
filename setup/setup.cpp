// The settings program's entry point.
#include "setup/setup.h"

namespace kvizomat::setup {

void RunSetup(Console& console) {
    console.ClearScreen();
    console.Write("setup: work in progress. Press a key.");
    console.ReadKey();
}

}  // namespace kvizomat::setup
