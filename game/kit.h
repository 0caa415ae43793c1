// The text screen kit every screen of the game is drawn with: the title row,
// the sliding text with its key-click, centred writes, tones and motifs, the
// choice between the two versions of a message, and the clock-seeded random
// numbers.
#pragma once

#include <string_view>

#include "game/context.h"

namespace kvizomat::game {

// A message in both versions, each as CP852 bytes.
struct DualText {
    std::string_view withDiacritics;
    std::string_view plain;
};

bool WithDiacritics(const GameContext& context);
bool SoundOn(const GameContext& context);
std::string_view PickText(const GameContext& context, DualText text);
std::string_view PickText(const GameContext& context, std::string_view withDiacritics, std::string_view plain);

// The colours every title row is drawn in: the settings', or white on red
// in the help mode.
int TitleBackground(const GameContext& context);
int TitleTextColor(const GameContext& context);

void DrawTitleRow(GameContext& context, std::string_view text, int row);
void SlideInText(GameContext& context, std::string_view text, int column);
void WriteCentred(GameContext& context, std::string_view text);
void WriteCentredLabel(GameContext& context, std::string_view text);

void PlayTone(GameContext& context, int frequencyHz, int onMs, int offMs);
void RisingMotif(GameContext& context);
void FanfareMotif(GameContext& context);
void FallingMotif(GameContext& context);

void ReseedRandom(GameContext& context);
int RandomBelow(GameContext& context, int bound);

}  // namespace kvizomat::game
