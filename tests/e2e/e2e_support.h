// What the end-to-end tests share: the built programs and a launch of the
// console's demo program.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/data/settings.h"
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

// Run in the pane after a program: the terminal's modes, then a wait so
// that the test can look at the pane's state before it goes.
inline constexpr const char* kShowModes =
    "printf 'MODES '; stty -a | tr ' ;' '\\n\\n' | grep -E -x -- '-?(icanon|echo|isig|ixon|icrnl|opost)' |"
    " tr '\\n' ' '; echo; echo DONE; read line";

// After kShowModes: the normal screen, the cursor shown, the keypad's
// application modes off, and the line modes a shell expects.
inline void ExpectTerminalRestored(TmuxSession& session) {
    EXPECT_EQ(session.Format("#{alternate_on},#{cursor_flag},#{keypad_cursor_flag},#{keypad_flag}"), "0,1,0,0");
    const std::string all = session.CaptureAll();
    std::istringstream modeLine(all.substr(all.find("MODES")));
    std::set<std::string> modes{std::istream_iterator<std::string>(modeLine), {}};
    for (const char* mode : {"icanon", "echo", "isig", "ixon", "icrnl", "opost"}) {
        EXPECT_TRUE(modes.contains(mode)) << "mode " << mode << " in\n" << all;
    }
}

// A row of a captured screen, counted from 1; empty past its end.
inline std::string RowOf(const std::string& screen, int row) {
    std::istringstream lines(screen);
    std::string line;
    for (int current = 1; current <= row && std::getline(lines, line); ++current) {
    }
    return line;
}

// A folder the game can start in: the default settings with the sound off
// (nothing listens in a test) and an empty hall of fame.
inline void PrepareQuietGameFolder(const std::filesystem::path& folder) {
    std::string settings = DefaultSettingsText();
    const std::string soundOn = std::string(kSettingsLineEnd) + ">:3" + std::string(kSettingsLineEnd);
    settings.replace(settings.find(soundOn), soundOn.size(),
                     std::string(kSettingsLineEnd) + ">:4" + std::string(kSettingsLineEnd));
    std::ofstream(folder / "kvizomat.cfg", std::ios::binary) << settings;
    std::ofstream(folder / "kvizomat.lhm", std::ios::binary).flush();
}

// From the name prompt to the first question's answer prompt: the name,
// Enter, and Enter again on the rules screen.
inline ::testing::AssertionResult PlayToTheFirstQuestion(TmuxSession& session, const std::string& name) {
    if (!session.WaitForText("A ty:")) {
        return ::testing::AssertionFailure() << "no name prompt:\n" << session.Capture();
    }
    session.SendText(name);
    session.SendKeys({"Enter"});
    if (!session.WaitForText("Ako to funguje:")) {
        return ::testing::AssertionFailure() << "no rules screen:\n" << session.Capture();
    }
    session.SendKeys({"Enter"});
    if (!session.WaitForText("Tvoja odpoved:")) {
        return ::testing::AssertionFailure() << "no answer prompt:\n" << session.Capture();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace kvizomat::e2e
