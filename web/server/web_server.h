// The web server: the page and its files over HTTP, and one game per
// WebSocket, each on its own pseudo-terminal, all in one event loop.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "web/server/options.h"

namespace kvizomat::web {

struct ServerPlaces {
    std::filesystem::path assets;                       // the page, its script, styles and font, xterm.js
    std::filesystem::path programs;                     // the folder where the commands are looked up
    std::optional<std::filesystem::path> browserBuild;  // the WebAssembly page's folder, if built
};

// Where the files and programs are, for a server started from the given
// path: installed beside the other commands, or in the build tree.
ServerPlaces FindPlaces(const std::filesystem::path& serverExecutable);

// Serves until SIGTERM or SIGINT, then hangs up every game, waits for them
// and returns 0; a start that fails returns non-zero with a message on
// standard error.
int Serve(const ServerOptions& options, const ServerPlaces& places);

}  // namespace kvizomat::web
