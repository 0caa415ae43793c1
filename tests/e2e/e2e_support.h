// What the end-to-end tests share: the built programs and a launch of the
// console's demo program.
#pragma once

#include <string>
#include <vector>

#include "e2e/tmux_session.h"

namespace kvizomat::e2e {

inline constexpr const char* kConsoleDemo = KVIZOMAT_CONSOLE_DEMO;
inline constexpr const char* kGame = KVIZOMAT_GAME;
inline constexpr const char* kSetup = KVIZOMAT_SETUP;
inline constexpr const char* kEditor = KVIZOMAT_EDITOR;

inline Launch DemoScene(const std::string& scene, const std::string& mode = "") {
    Launch launch;
    launch.command = {kConsoleDemo, scene};
    if (!mode.empty()) {
        launch.command.push_back(mode);
    }
    return launch;
}

}  // namespace kvizomat::e2e
