// Binds the settings program to the real terminal.
#include "common/console/terminal/terminal.h"
#include "setup/setup.h"

int main() { return kvizomat::RunOnTerminal("setup", kvizomat::setup::RunSetup); }
