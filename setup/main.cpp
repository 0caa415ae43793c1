// Binds the settings program to the real terminal.
#include <string_view>

#include "common/console/terminal/program_main.h"
#include "common/console/terminal/terminal.h"
#include "setup/setup.h"

int kvizomat::ProgramMain(int argc, char** argv) {
    kvizomat::setup::SetupStart start;
    for (int index = 1; index < argc; ++index) {
        start.passwordFirst =
            start.passwordFirst || std::string_view(argv[index]) == kvizomat::setup::kPasswordFirstSwitch;
    }
    return kvizomat::RunOnTerminal(kvizomat::ProgramName(argc, argv, "setup"),
                                   [&](kvizomat::Console& console) { kvizomat::setup::RunSetup(console, start); });
}
