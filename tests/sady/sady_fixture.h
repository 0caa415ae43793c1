// A scratch folder as the game folder, and kvizomat-sady's commands run in
// it as the command line would run them.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/common/question_file_fixture.h"
#include "sady/commands.h"

namespace kvizomat::sady::testing {

struct CommandResult {
    int status = 0;
    std::string out;
    std::string err;
};

class SadyFolder : public kvizomat::testing::QuestionFileFolder {
protected:
    // No folder of the search path lends the test a file unless it says so.
    CommandResult Sady(const std::vector<std::string>& arguments, const std::string& input = "",
                       const std::string& searchPath = "") {
        const ParsedArguments parsed = ParseArguments(arguments);
        if (!parsed.request) {
            ADD_FAILURE() << parsed.problem;
            return {kStatusUsage, "", parsed.problem};
        }
        std::istringstream in(input);
        std::ostringstream out;
        std::ostringstream err;
        const int status = RunRequest(*parsed.request, searchPath, {in, out, err}, "test");
        return {status, out.str(), err.str()};
    }

    // The names in the folder, sorted; temporary files would show here.
    static std::vector<std::string> Names(const std::filesystem::path& folder = ".") {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

}  // namespace kvizomat::sady::testing
