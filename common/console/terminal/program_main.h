// A program's own main, which its main.cpp defines: the program's
// executable runs it as it is, and the command a player types for it
// (launcher/) runs it in the same process once it has entered the game
// folder, so that starting through the command loads nothing twice.
#pragma once

namespace kvizomat {

int ProgramMain(int argc, char** argv);

}  // namespace kvizomat
