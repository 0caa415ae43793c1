// The settings program's entry point, independent of the terminal.
#pragma once

#include <string_view>

#include "common/console/console.h"

namespace kvizomat::setup {

struct SetupStart {
    // The password, when one is set, before anything can be changed.
    bool passwordFirst = false;
};

// The command-line switch that asks for it.
inline constexpr std::string_view kPasswordFirstSwitch = "--password-first";

// Runs the menus until the user leaves; ends through EndProgram or FileError.
void RunSetup(Console& console, const SetupStart& start = {});

}  // namespace kvizomat::setup
