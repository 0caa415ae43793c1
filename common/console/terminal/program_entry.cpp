// The entry of a program's own executable: its main, in the current folder.
#include "common/console/terminal/program_main.h"

int main(int argc, char** argv) { return kvizomat::ProgramMain(argc, argv); }
