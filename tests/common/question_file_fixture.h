// A fresh folder per test, entered for the test's duration, with helpers to
// lay question files down byte for byte and read them back.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "tests/support/scratch_folder.h"

namespace kvizomat::testing {

class QuestionFileFolder : public ::testing::Test {
protected:
    // The test's folder as an absolute path, for search paths.
    const std::filesystem::path& Folder() const { return scratch_.path(); }

    static void Put(const std::filesystem::path& path, std::string_view bytes) { PutFile(path, bytes); }
    static std::string Bytes(const std::filesystem::path& path) { return FileBytes(path); }
    // Files first to last - 1 of the name prefix, each holding the bytes.
    static void PutNumbered(std::string_view prefix, int first, int last, std::string_view bytes = {}) {
        for (int number = first; number < last; ++number) {
            std::string name(prefix);
            name += static_cast<char>('0' + number / 10);
            name += static_cast<char>('0' + number % 10);
            Put(name, bytes);
        }
    }

private:
    ScratchFolder scratch_;
};

}  // namespace kvizomat::testing
