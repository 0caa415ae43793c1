// The web server's command line: what it accepts, what it refuses, and that
// the game is always offered while the companions only when allowed.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "web/server/game_process.h"
#include "web/server/options.h"

namespace kvizomat::web {
namespace {

ServerOptions Parsed(const std::vector<std::string_view>& arguments) {
    const auto parsed = ParseCommandLine(arguments);
    EXPECT_TRUE(std::holds_alternative<ParsedCommandLine>(parsed)) << std::get<std::string>(parsed);
    return std::holds_alternative<ParsedCommandLine>(parsed) ? std::get<ParsedCommandLine>(parsed).options
                                                             : ServerOptions{};
}

TEST(WebOptions, DefaultsAreLoopbackPort8025TheGameAloneAndEightGames) {
    const ServerOptions options = Parsed({});
    EXPECT_EQ(options.address, "127.0.0.1");
    EXPECT_EQ(options.port, 8025);
    EXPECT_FALSE(options.folder);
    EXPECT_EQ(options.programs, std::vector<Program>{Program::Game});
    EXPECT_EQ(options.maxGames, 8);
}

struct Accepted {
    std::vector<std::string_view> arguments;
    std::string address;
    int port;
    std::vector<Program> programs;
    int maxGames;
};

TEST(WebOptions, AcceptedForms) {
    const Accepted cases[] = {
        {{"--listen", "0.0.0.0:80"}, "0.0.0.0", 80, {Program::Game}, 8},
        {{"--listen=127.0.0.1:0"}, "127.0.0.1", 0, {Program::Game}, 8},
        {{"--listen", ":9000"}, "0.0.0.0", 9000, {Program::Game}, 8},
        {{"--listen", "[::1]:8025"}, "::1", 8025, {Program::Game}, 8},
        {{"--listen", "localhost:8080"}, "127.0.0.1", 8080, {Program::Game}, 8},
        {{"--allow", "setup,otazky"}, "127.0.0.1", 8025, {Program::Game, Program::Setup, Program::Editor}, 8},
        {{"--allow", "otazky", "--allow=otazky"}, "127.0.0.1", 8025, {Program::Game, Program::Editor}, 8},
        {{"--max-games", "1"}, "127.0.0.1", 8025, {Program::Game}, 1},
        {{"--max-games=256"}, "127.0.0.1", 8025, {Program::Game}, 256},
    };
    for (const Accepted& c : cases) {
        const ServerOptions options = Parsed(c.arguments);
        EXPECT_EQ(options.address, c.address) << c.arguments[0];
        EXPECT_EQ(options.port, c.port) << c.arguments[0];
        EXPECT_EQ(options.programs, c.programs) << c.arguments[0];
        EXPECT_EQ(options.maxGames, c.maxGames) << c.arguments[0];
    }
}

TEST(WebOptions, RefusedFormsSayWhatIsWrong) {
    const std::vector<std::vector<std::string_view>> cases = {
        {"--listen"},
        {"--listen", "8025"},
        {"--listen", "example.org:80"},
        {"--listen", "127.0.0.1:65536"},
        {"--listen", "127.0.0.1:-1"},
        {"--listen", "127.0.0.1:80x"},
        {"--allow", "kvizomat"},
        {"--allow", "/bin/sh"},
        {"--allow", "setup,"},
        {"--max-games", "0"},
        {"--max-games", "many"},
        {"--max-games", "257"},
        {"--folder", ""},
        {"--origin", "quiz.example.org"},
        {"--origin", "https://quiz.example.org/kvizomat"},
        {"--base-path", "kvizomat"},
        {"--base-path", "/a/../b"},
        {"--base-path", "/a b"},
        {"--max-connections", "0"},
        {"--port", "80"},
        {"kvizomat"},
    };
    for (const auto& arguments : cases) {
        const auto parsed = ParseCommandLine(arguments);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << arguments[0];
        EXPECT_FALSE(std::get<std::string>(parsed).empty());
    }
}

TEST(WebOptions, ProxyOptions) {
    const ServerOptions options = Parsed({"--origin", "https://quiz.example.org", "--origin=http://10.0.0.5:8080",
                                          "--base-path", "/kvizomat/", "--max-connections", "64"});
    EXPECT_EQ(options.origins, (std::vector<Origin>{{"https", "quiz.example.org", ""}, {"http", "10.0.0.5", "8080"}}));
    EXPECT_EQ(options.basePath, "/kvizomat");
    EXPECT_EQ(options.maxConnections, 64);
    EXPECT_EQ(Parsed({"--base-path", "/"}).basePath, "");
}

TEST(WebOptions, HelpAndVersionAreActions) {
    EXPECT_EQ(std::get<ParsedCommandLine>(ParseCommandLine({"--help"})).action, ParsedCommandLine::Action::Help);
    EXPECT_EQ(std::get<ParsedCommandLine>(ParseCommandLine({"--version"})).action, ParsedCommandLine::Action::Version);
}

TEST(WebOptions, ProgramNamesAreTheOnlyWayToAProgram) {
    EXPECT_EQ(ProgramNamed("kvizomat"), Program::Game);
    EXPECT_EQ(ProgramNamed("setup"), Program::Setup);
    EXPECT_EQ(ProgramNamed("otazky"), Program::Editor);
    for (const std::string_view name : {"", "../game/kvizomat", "kvizomat ", "SETUP", "/usr/bin/otazky"}) {
        EXPECT_FALSE(ProgramNamed(name)) << name;
    }
}

// No PATH either: the editor would otherwise append to a question file it
// finds along the server's PATH, outside the game folder.
TEST(WebOptions, GamesGetThePageTerminalTheTonesAndTheFolderWhateverTheServerHad) {
    std::string home = "HOME=/home/klub";
    std::string path = "PATH=/usr/local/bin:/usr/bin";
    std::string term = "TERM=dumb";
    std::string tones = "KVIZOMAT_TONES=off";
    std::string columns = "COLUMNS=132";
    std::string dir = "KVIZOMAT_DIR=/elsewhere";
    char* server[] = {home.data(), path.data(), term.data(), tones.data(), columns.data(), dir.data(), nullptr};
    EXPECT_EQ(GameEnvironment(server, std::filesystem::path("/srv/klub")),
              (std::vector<std::string>{"HOME=/home/klub", "TERM=xterm-256color", "KVIZOMAT_TONES=osc",
                                        "KVIZOMAT_DIR=/srv/klub"}));
    EXPECT_EQ(GameEnvironment(server, std::nullopt),
              (std::vector<std::string>{"HOME=/home/klub", "TERM=xterm-256color", "KVIZOMAT_TONES=osc"}));
}

}  // namespace
}  // namespace kvizomat::web
