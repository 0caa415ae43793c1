// kvizomat-web: Kvizomat in a web browser.
#include <unistd.h>

#include <iostream>
#include <string_view>
#include <system_error>
#include <variant>
#include <vector>

#include "common/console/messages.h"
#include "launcher/game_folder.h"
#include "web/server/options.h"
#include "web/server/web_server.h"

// An exception out of main is a fault of the server: std::terminate's report
// and the abort are the right end for it.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
    using namespace kvizomat::web;
    kvizomat::UseMessageLanguage(KVIZOMAT_LOCALE_INSTALLED, KVIZOMAT_LOCALE_BUILT);
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const auto parsed = ParseCommandLine(arguments);
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        std::cerr << "kvizomat-web: " << *error << "\n" << UsageText();
        return 64;
    }
    const ParsedCommandLine& command = std::get<ParsedCommandLine>(parsed);
    switch (command.action) {
    case ParsedCommandLine::Action::Help: std::cout << UsageText(); return 0;
    case ParsedCommandLine::Action::Version: std::cout << "kvizomat-web " << KVIZOMAT_WEB_VERSION << "\n"; return 0;
    case ParsedCommandLine::Action::Serve: break;
    }
    ServerOptions options = command.options;
    if (options.folder) {
        // Resolved once, here, by the rule the commands use: every game is
        // then given the same absolute folder, whatever folder it starts in.
        std::error_code ignored;
        const kvizomat::launcher::FolderResult named =
            kvizomat::launcher::NamedGameFolder(std::filesystem::current_path(ignored), *options.folder, "--folder");
        if (!named.folder) {
            std::cerr << "kvizomat-web: " << named.errorLine << "\n";
            return named.status;
        }
        // Checked before listening: a folder no game can start in would
        // otherwise show every visitor a page that ends at once.
        std::vector<kvizomat::launcher::FolderUse> uses;
        for (const Program program : options.programs) {
            uses.push_back(program == Program::Game    ? kvizomat::launcher::FolderUse::Game
                           : program == Program::Setup ? kvizomat::launcher::FolderUse::Settings
                                                       : kvizomat::launcher::FolderUse::Editor);
        }
        if (const auto problem = kvizomat::launcher::CheckServedFolder(uses, named.folder->path)) {
            std::cerr << "kvizomat-web: " << problem->line << "\n";
            return problem->status;
        }
        options.folder = named.folder->path.string();
    }
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return Serve(options, FindPlaces(error ? std::filesystem::path(argv[0]) : self));
}
