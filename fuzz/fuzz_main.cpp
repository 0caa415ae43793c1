// The libFuzzer entry of one target (chosen when it is built). The readers
// work on files in the current folder, so each fuzzing process first moves
// into a fresh folder of its own, in memory where /dev/shm exists.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "fuzz/checks/checks.h"

namespace {

using kvizomat::fuzz::FindFuzzTarget;
using kvizomat::fuzz::FuzzTarget;

const FuzzTarget& Target() {
    static const FuzzTarget* const target = FindFuzzTarget(KVIZOMAT_FUZZ_TARGET);
    if (target == nullptr) {
        std::fprintf(stderr, "no fuzz target named %s\n", KVIZOMAT_FUZZ_TARGET);
        std::abort();
    }
    return *target;
}

std::filesystem::path ScratchParent() {
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error)) {
        return "/dev/shm";
    }
    return std::filesystem::temp_directory_path();
}

void RemoveScratchFolder() {
    // The process is still inside the folder; its name is in the current path.
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    if (!error && folder.filename().string().starts_with("kvizomat-fuzz-")) {
        std::filesystem::current_path(folder.parent_path(), error);
        std::filesystem::remove_all(folder, error);
    }
}

// Moves in with the first input: a parent that only runs workers (-jobs)
// must stay where its logs go.
void EnterScratchFolder() {
    std::string pattern = (ScratchParent() / "kvizomat-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr || ::chdir(pattern.c_str()) != 0) {
        std::perror("scratch folder");
        std::abort();
    }
    std::atexit(RemoveScratchFolder);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Target();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool entered = (EnterScratchFolder(), true);
    (void)entered;
    if (const auto failure = Target().check({data, size})) {
        std::fprintf(stderr, "fuzz target %s: %s\n", KVIZOMAT_FUZZ_TARGET, failure->c_str());
        std::abort();
    }
    return 0;
}
