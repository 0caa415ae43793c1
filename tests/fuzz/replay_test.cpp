// Replays every kept fuzz input (the seed corpus and every finding) through
// the same checks as the fuzz targets, so that the suite guards the fixes
// without clang and under the sanitizers of the ci build.
#include <gtest/gtest.h>

#include "tests/support/scratch_folder.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/checks/checks.h"

namespace kvizomat::fuzz {
namespace {

const std::filesystem::path kFuzzFolder = std::filesystem::path(KVIZOMAT_SOURCE_DIR) / "fuzz";

std::vector<std::filesystem::path> KeptInputs(std::string_view target) {
    std::vector<std::filesystem::path> inputs;
    for (const char* kind : {"corpus", "regressions"}) {
        const std::filesystem::path folder = kFuzzFolder / kind / std::string(target);
        if (!std::filesystem::is_directory(folder)) {
            continue;
        }
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.is_regular_file()) {
                inputs.push_back(entry.path());
            }
        }
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

std::vector<std::uint8_t> ReadInput(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class KeptFuzzInputs : public ::testing::TestWithParam<std::string_view> {
private:
    kvizomat::testing::ScratchFolder scratch_;
};

TEST_P(KeptFuzzInputs, EveryKeptInputHoldsEveryProperty) {
    const FuzzTarget* target = FindFuzzTarget(GetParam());
    ASSERT_NE(target, nullptr);
    const std::vector<std::filesystem::path> inputs = KeptInputs(target->name);
    // A target without kept inputs would pass here without checking anything.
    ASSERT_FALSE(inputs.empty()) << "no kept inputs for " << target->name;
    for (const std::filesystem::path& path : inputs) {
        const std::vector<std::uint8_t> bytes = ReadInput(path);
        const Failure failure = target->check(bytes);
        EXPECT_FALSE(failure.has_value())
            << "input=" << path.lexically_relative(kFuzzFolder).string() << ": " << failure.value_or("");
    }
}

std::vector<std::string_view> TargetNames() {
    std::vector<std::string_view> names;
    for (const FuzzTarget& target : FuzzTargets()) {
        names.push_back(target.name);
    }
    return names;
}

INSTANTIATE_TEST_SUITE_P(Targets, KeptFuzzInputs, ::testing::ValuesIn(TargetNames()),
                         [](const ::testing::TestParamInfo<std::string_view>& param) {
                             return std::string(param.param);
                         });

}  // namespace
}  // namespace kvizomat::fuzz
