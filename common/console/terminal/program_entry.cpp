// The entry of a program's own executable: its main, in the current folder.
#include "common/console/messages.h"
#include "common/console/terminal/program_main.h"

int main(int argc, char** argv) {
    kvizomat::UseMessageLanguage(KVIZOMAT_LOCALE_INSTALLED, KVIZOMAT_LOCALE_BUILT);
    return kvizomat::ProgramMain(argc, argv);
}
