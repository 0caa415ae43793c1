// Runs a program on the page of the browser build: its canvas, its keys,
// the browser's clock and Web Audio, all on the page's side
// (browser/page/kvizomat_page.js). The program's waits suspend the
// WebAssembly (Asyncify) until a timer or a key resumes it.
#pragma once

#include <functional>
#include <string_view>

#include "common/console/console.h"

namespace kvizomat {

// Runs the body with a console on the page; tells the page how the program
// ended (its status, and a file error's line). Returns the exit status.
int RunInBrowser(std::string_view programName, const std::function<void(Console&)>& body);

}  // namespace kvizomat
