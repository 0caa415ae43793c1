// A fresh folder per test, entered for the test's duration, with helpers to
// lay question files down byte for byte and read them back.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unistd.h>

#include <gtest/gtest.h>

namespace kvizomat::testing {

class QuestionFileFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("kvizomat-qf-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }

    // The test's folder as an absolute path, for search paths.
    const std::filesystem::path& Folder() const { return folder_; }

    static void Put(const std::filesystem::path& path, std::string_view bytes) {
        if (path.has_parent_path()) {
            std::filesystem::create_directories(path.parent_path());
        }
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Bytes(const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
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
    std::filesystem::path folder_;
    std::filesystem::path previous_;
};

}  // namespace kvizomat::testing
