// One command: which program it is and what it needs of the game folder
// are fixed here at build time; the program's own main is linked in.
#include "common/console/messages.h"
#include "common/console/terminal/program_main.h"
#include "launcher/command.h"

int main(int argc, char** argv) {
    kvizomat::UseMessageLanguage(KVIZOMAT_LOCALE_INSTALLED, KVIZOMAT_LOCALE_BUILT);
    const kvizomat::launcher::Command command{
        .name = KVIZOMAT_COMMAND_NAME,
        .programName = KVIZOMAT_PROGRAM_NAME,
        .use = kvizomat::launcher::FolderUse::KVIZOMAT_FOLDER_USE,
        .program = kvizomat::ProgramMain,
        .version = KVIZOMAT_VERSION,
    };
    return kvizomat::launcher::RunCommand(command, argc, argv);
}
