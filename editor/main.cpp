// Binds the question editor to the real terminal.
#include <string>

#include "common/console/terminal/program_main.h"
#include "common/console/terminal/terminal.h"
#include "common/data/question_file_search.h"
#include "editor/editor.h"

int kvizomat::ProgramMain(int argc, char** argv) {
    const std::string searchPath = kvizomat::SearchPathFromEnvironment();
    return kvizomat::RunOnTerminal(
        kvizomat::ProgramName(argc, argv, "otazky"),
        [&searchPath](kvizomat::Console& console) { kvizomat::editor::RunEditor(console, searchPath); });
}
