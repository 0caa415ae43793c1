// The question-file search over the current folder and the search path.
#include "common/data/question_file_search.h"

#include <cstdlib>

#include "common/data/files.h"

namespace kvizomat {

std::string SearchPathFromEnvironment() {
    const char* value = std::getenv("PATH");
    return value != nullptr ? std::string(value) : std::string();
}

std::vector<std::filesystem::path> SearchFolders(std::string_view searchPath) {
    std::vector<std::filesystem::path> folders;
    for (;;) {
        const std::size_t colon = searchPath.find(':');
        const std::string_view entry = searchPath.substr(0, colon);
        folders.emplace_back(entry.empty() ? std::filesystem::path() : std::filesystem::path(entry));
        if (colon == std::string_view::npos) {
            return folders;
        }
        searchPath.remove_prefix(colon + 1);
    }
}

std::optional<std::filesystem::path> FindQuestionFile(std::string_view name, std::string_view searchPath) {
    const std::filesystem::path plainName(name);
    if (FileExists(plainName)) {
        return plainName;
    }
    if (searchPath.empty()) {
        return std::nullopt;
    }
    for (const std::filesystem::path& folder : SearchFolders(searchPath)) {
        // An empty entry is the current folder, which has been looked at.
        if (!folder.empty() && FileExists(folder / plainName)) {
            return folder / plainName;
        }
    }
    return std::nullopt;
}

std::vector<std::filesystem::path> ListQuestionFiles(QuestionFileKind kind, std::string_view searchPath) {
    std::vector<std::filesystem::path> locations;
    for (int number = 0; number < kMaxQuestionFiles; ++number) {
        auto location = FindQuestionFile(QuestionFileName(kind, number), searchPath);
        if (!location) {
            break;
        }
        locations.push_back(std::move(*location));
    }
    return locations;
}

}  // namespace kvizomat
