// The refusal list of the key characters, which no text that setup stores
// before the password may contain, and the check of a typed text.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "common/data/settings.h"

namespace kvizomat::setup {

// The key characters in file order, separated by single blanks, as the
// refusals show them.
inline constexpr std::string_view kKeyCharacterList = "\" # $ % & ( ) * + / ; < = > _";

static_assert(
    [] {
        if (kKeyCharacterList.size() != 2 * kSettingsKeys.size() - 1) {
            return false;
        }
        for (std::size_t i = 0; i < kKeyCharacterList.size(); ++i) {
            const char expected = i % 2 == 0 ? static_cast<char>(kSettingsKeys[i / 2]) : ' ';
            if (kKeyCharacterList[i] != expected) {
                return false;
            }
        }
        return true;
    }(),
    "the shown list must be the key characters in file order, separated by blanks");

inline bool ContainsKeyCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), IsSettingsKeyCharacter);
}

}  // namespace kvizomat::setup
