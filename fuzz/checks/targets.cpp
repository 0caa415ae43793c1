// The table of fuzz targets, by the name that the build, the run script and
// the folders of kept inputs use.
#include <array>

#include "fuzz/checks/checks.h"

namespace kvizomat::fuzz {
namespace {

constexpr std::array kTargets = {
    FuzzTarget{"settings", &CheckSettingsInput},
    FuzzTarget{"question_file", &CheckQuestionFileInput},
    FuzzTarget{"question_set", &CheckQuestionSetInput},
    FuzzTarget{"hall_of_fame", &CheckHallOfFameInput},
    FuzzTarget{"keys", &CheckKeysInput},
};

}  // namespace

std::span<const FuzzTarget> FuzzTargets() { return kTargets; }

const FuzzTarget* FindFuzzTarget(std::string_view name) {
    for (const FuzzTarget& target : kTargets) {
        if (target.name == name) {
            return &target;
        }
    }
    return nullptr;
}

}  // namespace kvizomat::fuzz
