// The hall of fame kvizomat.lhm and the two screens that end every game.
//
// The file is a stream of records without a header or line breaks, one per
// winner in the order they won: each name character followed by 19 filler
// bytes (37 to 236, never "#"), then "#".
#pragma once

#include <string>
#include <string_view>

#include "game/context.h"

namespace kvizomat::game {

inline constexpr std::string_view kHallOfFameFileName = "kvizomat.lhm";
inline constexpr char kRecordEnd = '#';
// A "#" typed in a name would end its record early; it is stored as this.
inline constexpr char kRecordEndReplacement = '-';
inline constexpr int kFillerPerCharacter = 19;

// One winner's record, its filler drawn from the freshly reseeded generator.
std::string BuildHallOfFameRecord(GameContext& context, std::string_view name);

// Appends the winner's record under the file's lock; the file must already
// exist, and a write cut short by a full disk is taken back.
void AppendHallOfFame(GameContext& context, std::string_view name);

void ThanksScreen(GameContext& context);
void ShowHallOfFame(GameContext& context);

}  // namespace kvizomat::game
