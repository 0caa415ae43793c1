// Binds kvizomat-sady to the process: its arguments, the game folder it
// enters, the search path and the standard streams.
#include <cerrno>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "common/console/messages.h"
#include "common/data/question_file_search.h"
#include "launcher/command.h"
#include "launcher/game_folder.h"
#include "sady/commands.h"

int main(int argc, char** argv) {
    using namespace kvizomat;
    UseMessageLanguage(KVIZOMAT_LOCALE_INSTALLED, KVIZOMAT_LOCALE_BUILT);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const sady::ParsedArguments parsed = sady::ParseArguments(arguments);
    if (!parsed.request) {
        std::cerr << "kvizomat-sady: " << parsed.problem << '\n' << sady::UsageText();
        return sady::kStatusUsage;
    }
    sady::Request request = *parsed.request;
    // Fixed when this executable was built, as a command's program is.
    request.setsFolder = (launcher::OwnFolder() / KVIZOMAT_SETS_PATH).lexically_normal();
    sady::Streams streams{std::cin, std::cout, std::cerr};
    // The list of the shipped sets needs no game folder.
    if (request.action != sady::Action::Help && request.action != sady::Action::Version &&
        request.action != sady::Action::Sets) {
        // The CSV named on the command line is the caller's, not the game folder's.
        if (!request.file.empty() && request.file != "-") {
            std::error_code error;
            request.file = std::filesystem::absolute(request.file, error);
        }
        if (const launcher::FolderResult entered = launcher::EnterGameFolder(std::nullopt); !entered.folder) {
            std::cerr << "kvizomat-sady: " << entered.errorLine << '\n';
            return entered.status;
        }
    }
    const int status = sady::RunRequest(request, SearchPathFromEnvironment(), streams, KVIZOMAT_VERSION);
    std::cout.flush();
    if (!std::cout && status == 0) {
        std::cerr << sady::StandardOutputFailure() << '\n';
        return EIO;
    }
    return status;
}
