// Binds the question editor to the real terminal.
#include "common/terminal/terminal.h"
#include "editor/editor.h"

int main() { return kvizomat::RunOnTerminal("otazky", kvizomat::editor::RunEditor); }
