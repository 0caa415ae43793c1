// The web server's command line. Everything a game is started with comes
// from here, on the server's side: a visitor only picks among the programs
// allowed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kvizomat::web {

// The programs a page can offer: the game always, the companions when
// allowed. The name is what the page asks for; never a path.
enum class Program { Game, Setup, Editor };

std::string_view NameOf(Program program);
std::optional<Program> ProgramNamed(std::string_view name);

struct ServerOptions {
    std::string address = "127.0.0.1";
    int port = 8025;                 // 0: any free port, reported on start-up
    std::optional<std::string> folder;
    std::vector<Program> programs = {Program::Game};
    int maxGames = 8;
};

struct ParsedCommandLine {
    enum class Action { Serve, Help, Version } action = Action::Serve;
    ServerOptions options;
};

// The parsed options, or the message that says what is wrong.
std::variant<ParsedCommandLine, std::string> ParseCommandLine(const std::vector<std::string_view>& arguments);

std::string UsageText();

// Whether the address is one of this machine's loopback addresses.
bool IsLoopback(std::string_view address);

}  // namespace kvizomat::web
