// One command, built once for the build tree and once for the installed
// tree: which program it starts and where that lies relative to it are
// fixed here at build time.
#include "launcher/command.h"

int main(int argc, char** argv) {
    const kvizomat::launcher::Command command{
        .name = KVIZOMAT_COMMAND_NAME,
        .programName = KVIZOMAT_PROGRAM_NAME,
        .use = kvizomat::launcher::FolderUse::KVIZOMAT_FOLDER_USE,
        .programPath = KVIZOMAT_PROGRAM_PATH,
        .version = KVIZOMAT_VERSION,
    };
    return kvizomat::launcher::RunCommand(command, argc, argv);
}
