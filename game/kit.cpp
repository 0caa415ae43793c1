// The text screen kit.
#include "game/kit.h"

#include <algorithm>
#include <array>
#include <vector>

#include "common/console/colors.h"

namespace kvizomat::game {
namespace {

constexpr int kHelpTitleBackground = kRed;
constexpr int kHelpTitleTextColor = kWhite;

constexpr int kClickHz = 1000;
constexpr int kClickMs = 7;
constexpr int kClickSilenceMs = 8;
constexpr int kSlideStepMs = kClickMs + kClickSilenceMs;

// Each motif: its notes, then an optional held closing tone.
constexpr std::array<Note, 7> kFanfare = {{
    {400, 300, 100},
    {500, 300, 100},
    {500, 200, 100},
    {600, 400, 100},
    {700, 300, 100},
    {700, 200, 100},
    {1000, 500, 100},
}};

void PlaySweep(GameContext& context, int firstHz, int stepHz, int closingHz) {
    std::array<Note, 8> notes{};
    for (int step = 0; step < 7; ++step) {
        notes[static_cast<std::size_t>(step)] = {firstHz + step * stepHz, 100, 10};
    }
    notes.back() = {closingHz, 300, 0};
    context.console.PlayNotes(notes);
}

}  // namespace

bool WithDiacritics(const GameContext& context) { return context.settings.diacritics == kSettingOn; }

bool SoundOn(const GameContext& context) { return context.settings.sound == kSettingOn; }

std::string_view PickText(const GameContext& context, DualText text) {
    return WithDiacritics(context) ? text.withDiacritics : text.plain;
}

std::string_view PickText(const GameContext& context, std::string_view withDiacritics, std::string_view plain) {
    return PickText(context, DualText{withDiacritics, plain});
}

int TitleBackground(const GameContext& context) {
    return context.helpMode ? kHelpTitleBackground : context.settings.topRowBackground;
}

int TitleTextColor(const GameContext& context) {
    return context.helpMode ? kHelpTitleTextColor : context.settings.topRowTextColor;
}

void DrawTitleRow(GameContext& context, std::string_view text, int row) {
    Console& console = context.console;
    console.SetBackground(TitleBackground(context));
    console.MoveCursor(1, row);
    console.ClearToEndOfRow();
    console.SetTextColor(TitleTextColor(context));
    const int column = 40 - static_cast<int>(text.size() / 2);
    console.MoveCursor(std::max(column, 1), row);
    console.Write(text);
    console.SetBackground(kBlack);
}

void SlideInText(GameContext& context, std::string_view text, int column) {
    if (text.empty()) {
        return;
    }
    Console& console = context.console;
    const int row = console.CursorRow();
    const auto showStep = [&](std::size_t step) {
        console.MoveCursor(column, row);
        console.Write(text.substr(text.size() - step - 1));
    };
    if (SoundOn(context)) {
        // A click for every step, told to the speaker as one run.
        const std::vector<Note> clicks(text.size(), Note{kClickHz, kClickMs, kClickSilenceMs});
        console.PlayNotes(clicks, showStep);
    } else {
        for (std::size_t step = 0; step < text.size(); ++step) {
            showStep(step);
            console.Delay(kSlideStepMs);
        }
    }
    console.MoveCursor(column, row);
}

void WriteCentred(GameContext& context, std::string_view text) {
    Console& console = context.console;
    console.MoveCursor(std::max(40 - static_cast<int>(text.size() / 2), 1), console.CursorRow());
    console.Write(text);
}

void WriteCentredLabel(GameContext& context, std::string_view text) {
    Console& console = context.console;
    console.SetBackground(kBlack);
    console.MoveCursor(std::max(15 - static_cast<int>(text.size() / 2), 1), console.CursorRow());
    console.Write(text);
}

void PlayTone(GameContext& context, int frequencyHz, int onMs, int offMs) {
    context.console.Sound(frequencyHz);
    context.console.Delay(onMs);
    context.console.NoSound();
    context.console.Delay(offMs);
}

void RisingMotif(GameContext& context) { PlaySweep(context, 600, 50, 1000); }

void FallingMotif(GameContext& context) { PlaySweep(context, 600, -50, 200); }

void FanfareMotif(GameContext& context) { context.console.PlayNotes(kFanfare); }

void ReseedRandom(GameContext& context) {
    context.random.Reseed(static_cast<std::uint32_t>(context.console.TimeOfDayHundredths()));
}

int RandomBelow(GameContext& context, int bound) { return context.random.Below(bound); }

}  // namespace kvizomat::game
