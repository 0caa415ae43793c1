// A fresh, empty folder per test, made the current one (the settings files
// are always named without a path), and byte-exact file helpers.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "tests/support/scratch_folder.h"

namespace kvizomat::testing {

class SettingsFolderTest : public ::testing::Test {
protected:
    static void WriteBytes(const std::filesystem::path& path, std::string_view bytes) { testing::PutFile(path, bytes); }

    static std::string ReadBytes(const std::filesystem::path& path) { return testing::FileBytes(path); }

    // The names in the folder, to show that no temporary file was left.
    std::set<std::string> FolderEntries() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder())) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    const std::filesystem::path& folder() const { return scratch_.path(); }

private:
    testing::ScratchFolder scratch_;
};

}  // namespace kvizomat::testing
