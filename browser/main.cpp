// The page's program: the game folder in the browser's file system, then
// the three programs one after another, as the page's menu chooses them.
#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "common/console/browser/browser_platform.h"
#include "common/console/random.h"
#include "common/data/files.h"
#include "common/data/settings.h"
#include "editor/editor.h"
#include "game/game.h"
#include "game/hall_of_fame.h"
#include "setup/setup.h"

// The page's menu: which program to run next, waited for as a key is.
EM_JS(int, kvizomat_page_choose, (),
      { return Asyncify.handleSleep(function(wakeUp) { Module.kvizomatPage.choose(wakeUp); }); });

namespace {

// Where the page keeps the game's files (the programs' current folder).
constexpr const char* kGameFolder = "/kvizomat";

enum class Program { Game = 1, Setup = 2, Editor = 3 };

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

}  // namespace

int main() {
    // What a login gives a process; Emscripten starts with a mask of 0777,
    // under which the files the file layer makes would not be readable.
    umask(022);
    mkdir(kGameFolder, 0777);
    if (chdir(kGameFolder) != 0) {
        return 1;
    }
    PrepareGameFolder();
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
        }
    }
}
