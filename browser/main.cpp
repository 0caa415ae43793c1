// The page's program: the game folder in the browser's file system, then
// the three programs one after another, as the page's menu chooses them.
#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/console/browser/browser_platform.h"
#include "common/console/messages.h"
#include "common/console/random.h"
#include "common/data/files.h"
#include "common/data/settings.h"
#include "editor/editor.h"
#include "game/game.h"
#include "game/hall_of_fame.h"
#include "sady/commands.h"
#include "sady/shipped_sets.h"
#include "setup/setup.h"

// The page's menu: which program to run next, waited for as a key is.
EM_JS(int, kvizomat_page_choose, (),
      { return Asyncify.handleSleep(function(wakeUp) { Module.kvizomatPage.choose(wakeUp); }); });
// A request of the page's question sets: kvizomat-sady's own arguments,
// each ended by a zero byte; and what the command said, handed back.
EM_JS(int, kvizomat_page_sets_request_size, (), { return Module.kvizomatPage.setsRequest().length; });
EM_JS(void, kvizomat_page_sets_request, (char* into), { HEAPU8.set(Module.kvizomatPage.setsRequest(), into); });
EM_JS(void, kvizomat_page_sets_done, (int status, const char* out, int outSize, const char* err, int errSize),
      { Module.kvizomatPage.setsDone(status, HEAPU8.slice(out, out + outSize), HEAPU8.slice(err, err + errSize)); });

namespace {

// Where the page keeps the game's files (the programs' current folder).
constexpr const char* kGameFolder = "/kvizomat";
// The translations of the programs' lines, inside the page.
constexpr const char* kLocaleFolder = "/kvizomat-locale";

enum class Program { Game = 1, Setup = 2, Editor = 3, QuestionSets = 4 };

// The sources of the shipped sets, embedded in the page (sady/sets/), and
// where the page builds them, the first time a set is asked for, by the
// code that builds them for the Linux package.
constexpr const char* kSetSources = "/kvizomat-sets/sources";
constexpr const char* kBuiltSets = "/kvizomat-sets/built";

// A new folder gets the default settings and an empty hall of fame, as a
// player's first folder on Linux does.
void PrepareGameFolder() {
    const kvizomat::ProgramOutcome outcome = kvizomat::RunProgram([] {
        kvizomat::CreateDefaultSettingsFile();
        const std::string hallOfFame(kvizomat::game::kHallOfFameFileName);
        if (!kvizomat::FileExists(hallOfFame)) {
            kvizomat::CreateNewFile(hallOfFame);
        }
    });
    if (!outcome.errorLine.empty()) {
        emscripten_log(EM_LOG_ERROR, "%s", outcome.errorLine.c_str());
    }
}

// kvizomat-sady's command as the page asked for it, in the game folder.
// The page has no search path, as the editor in it has none.
void RunQuestionSetRequest(bool& setsBuilt) {
    std::string bytes(static_cast<std::size_t>(kvizomat_page_sets_request_size()), '\0');
    kvizomat_page_sets_request(bytes.data());
    std::vector<std::string> arguments;
    for (std::string_view rest = bytes; !rest.empty();) {
        const std::size_t end = rest.find('\0');
        arguments.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    int status = 0;
    const kvizomat::sady::ParsedArguments parsed = kvizomat::sady::ParseArguments(arguments);
    if (!parsed.request) {
        err << "kvizomat-sady: " << parsed.problem << '\n';
        status = kvizomat::sady::kStatusUsage;
    } else {
        kvizomat::sady::Request request = *parsed.request;
        request.setsFolder = kBuiltSets;
        const bool needsSets =
            request.action == kvizomat::sady::Action::Sets || request.action == kvizomat::sady::Action::Add;
        if (needsSets && !setsBuilt) {
            bool built = true;
            const kvizomat::ProgramOutcome outcome = kvizomat::RunProgram([&] {
                for (const std::string& problem : kvizomat::sady::BuildQuestionSets(kSetSources, kBuiltSets)) {
                    err << problem << '\n';
                    built = false;
                }
            });
            if (!outcome.errorLine.empty()) {
                err << outcome.errorLine << '\n';
                built = false;
            }
            setsBuilt = built;
        }
        status = !needsSets || setsBuilt ? kvizomat::sady::RunRequest(request, "", {in, out, err}, KVIZOMAT_VERSION)
                                         : kvizomat::sady::kStatusProblems;
    }
    const std::string said = out.str();
    const std::string problems = err.str();
    kvizomat_page_sets_done(status, said.data(), static_cast<int>(said.size()), problems.data(),
                            static_cast<int>(problems.size()));
}

}  // namespace

int main() {
    // What a login gives a process; Emscripten starts with a mask of 0777,
    // under which the files the file layer makes would not be readable.
    umask(022);
    // In the page's language, which it gives as the environment's LANG.
    kvizomat::UseMessageCatalogues(kLocaleFolder);
    mkdir(kGameFolder, 0777);
    if (chdir(kGameFolder) != 0) {
        return 1;
    }
    PrepareGameFolder();
    bool setsBuilt = false;
    for (;;) {
        switch (static_cast<Program>(kvizomat_page_choose())) {
        case Program::Game:
            kvizomat::RunInBrowser("kvizomat", [](kvizomat::Console& console) {
                kvizomat::SeededRandom random;
                kvizomat::game::RunKvizomat(console, random, {});
            });
            break;
        case Program::Setup:
            kvizomat::RunInBrowser("setup", [](kvizomat::Console& console) { kvizomat::setup::RunSetup(console); });
            break;
        case Program::Editor:
            // Question files live in the game folder only: the page has no
            // search path.
            kvizomat::RunInBrowser("otazky",
                                   [](kvizomat::Console& console) { kvizomat::editor::RunEditor(console, ""); });
            break;
        case Program::QuestionSets: RunQuestionSetRequest(setsBuilt); break;
        }
    }
}
