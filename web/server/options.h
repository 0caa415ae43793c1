// The web server's command line. Everything a game is started with comes
// from here, on the server's side: a visitor only picks among the programs
// allowed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "web/server/origin_policy.h"

namespace kvizomat::web {

// The programs a page can offer: the game always, the companions when
// allowed. The name is what the page asks for; never a path.
enum class Program { Game, Setup, Editor };

std::string_view NameOf(Program program);
std::optional<Program> ProgramNamed(std::string_view name);

struct ServerOptions {
    std::string address = "127.0.0.1";
    int port = 8025;  // 0: any free port, reported on start-up
    std::optional<std::string> folder;
    std::vector<Program> programs = {Program::Game};
    int maxGames = 8;
    // Sockets at the same time, pages and games together; fewer where the
    // descriptor limit leaves less.
    int maxConnections = 512;
    std::vector<Origin> origins;  // the page's public origins, given with --origin
    std::string basePath;         // "" or "/quiz": where the page lives on this server
};

struct ParsedCommandLine {
    enum class Action { Serve, Help, Version } action = Action::Serve;
    ServerOptions options;
};

// The parsed options, or the message that says what is wrong.
std::variant<ParsedCommandLine, std::string> ParseCommandLine(const std::vector<std::string_view>& arguments);

std::string UsageText();

}  // namespace kvizomat::web
