// Writes the default kvizomat.cfg into the current folder for a new play
// folder, and leaves an existing one untouched (setup takes no arguments,
// so a script cannot ask it to do this).
#include <cstdio>

#include "common/console/program_end.h"
#include "common/data/settings.h"

int main() {
    const kvizomat::ProgramOutcome outcome = kvizomat::RunProgram([] { kvizomat::CreateDefaultSettingsFile(); });
    if (!outcome.errorLine.empty()) {
        std::fprintf(stderr, "write_default_settings: %s\n", outcome.errorLine.c_str());
    }
    return outcome.status;
}
