// The fifteen key characters of the settings file, which no text that setup
// stores before the password may contain, and the list the refusals show.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace kvizomat::setup {

// In the file's line order.
inline constexpr std::string_view kKeyCharacters = "\"#$%&()*+/;<=>_";

// The key characters separated by single blanks, as the refusals show them.
inline constexpr std::string_view kKeyCharacterList = "\" # $ % & ( ) * + / ; < = > _";

static_assert(
    [] {
        if (kKeyCharacterList.size() != 2 * kKeyCharacters.size() - 1) {
            return false;
        }
        for (std::size_t i = 0; i < kKeyCharacterList.size(); ++i) {
            if (kKeyCharacterList[i] != (i % 2 == 0 ? kKeyCharacters[i / 2] : ' ')) {
                return false;
            }
        }
        return true;
    }(),
    "the shown list must be the key characters separated by blanks");

inline bool ContainsKeyCharacter(std::string_view text) {
    return std::ranges::any_of(text, [](char c) { return kKeyCharacters.find(c) != std::string_view::npos; });
}

}  // namespace kvizomat::setup
