// Plain file handling for the checks, over the programs' own file layer.
#include "fuzz/checks/scratch_files.h"

#include <filesystem>

#include "common/data/files.h"

namespace kvizomat::fuzz {

void WriteScratchFile(std::string_view name, std::string_view bytes) {
    DataFile file = DataFile::Open(std::string(name), FileMode::Create);
    file.Write(bytes);
    file.Close();
}

void EmptyCurrentFolder() {
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        std::filesystem::remove_all(entry.path());
    }
}

std::set<std::string> CurrentFolderEntries() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

}  // namespace kvizomat::fuzz
