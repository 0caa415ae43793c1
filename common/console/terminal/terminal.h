// Runs a program on the real terminal.
#pragma once

#include <functional>
#include <string_view>

#include "common/console/console.h"

namespace kvizomat {

// Sets the terminal up, runs the body with a console on it, restores the
// terminal on every kind of end, then reports a file error on standard error.
// Returns the exit status.
int RunOnTerminal(std::string_view programName, const std::function<void(Console&)>& body);

}  // namespace kvizomat
