// The audience lifeline. How the audience leans depends on the level band
// and the correct letter: clearly on the low levels, between two candidates
// on the middle ones, and not at all on the top ones.
#include "game/audience.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "common/console/colors.h"
#include "common/console/text.h"
#include "game/kit.h"
#include "game/lifeline_box.h"
#include "game/lifeline_menu.h"
#include "game/options.h"

namespace kvizomat::game {
namespace {

using namespace kvizomat::literals;

enum class Band { Low, Middle, Top };

constexpr int kAnyCorrect = -1;
constexpr int kOptionCount = 4;

struct AudienceRow {
    Band band;
    int correctIndex;                  // 0 to 3 for A to D, or kAnyCorrect
    std::array<PercentDraw, 3> draws;  // A, B, C as (range, base)
};

constexpr std::array<AudienceRow, 9> kAudienceRows = {{
    {Band::Low, 0, {{{20, 50}, {10, 0}, {10, 0}}}},
    {Band::Low, 1, {{{10, 0}, {20, 50}, {10, 0}}}},
    {Band::Low, 2, {{{10, 0}, {10, 0}, {20, 50}}}},
    {Band::Low, 3, {{{10, 0}, {10, 0}, {10, 0}}}},
    {Band::Middle, 0, {{{30, 30}, {15, 0}, {15, 0}}}},
    {Band::Middle, 1, {{{15, 0}, {30, 30}, {15, 0}}}},
    {Band::Middle, 2, {{{15, 0}, {15, 0}, {30, 30}}}},
    {Band::Middle, 3, {{{20, 0}, {20, 0}, {20, 0}}}},
    {Band::Top, kAnyCorrect, {{{30, 0}, {30, 0}, {30, 0}}}},
}};

// The first option left by a fifty-fifty draws this way on the top levels.
constexpr PercentDraw kTopFirstRemaining{10, 40};

struct RemovalRow {
    std::string_view first;
    std::string_view second;
    std::array<int, 2> remaining;
};

constexpr std::array<RemovalRow, 6> kRemovalRows = {{
    {"alfa", "beta", {2, 3}},
    {"alfa", "gama", {1, 3}},
    {"alfa", "delta", {1, 2}},
    {"beta", "gama", {0, 3}},
    {"beta", "delta", {0, 2}},
    {"gama", "delta", {0, 1}},
}};

constexpr std::string_view kLightShade = "░"_cp;
constexpr std::string_view kMediumShade = "▒"_cp;
constexpr std::string_view kDarkShade = "▓"_cp;

constexpr int kFourOptionColor = kLightGreen;
constexpr int kBoxColor = kCyan;
constexpr int kFirstResultRow = 3;

Band BandOf(int level) {
    if (level <= 5) {
        return Band::Low;
    }
    return level <= 10 ? Band::Middle : Band::Top;
}

bool HasLead(int level, std::optional<int> correctIndex) {
    return correctIndex.has_value() && BandOf(level) != Band::Top;
}

int DrawPercent(GameContext& context, PercentDraw draw) { return draw.base + RandomBelow(context, draw.range); }

void WriteOptionBar(GameContext& context, int index, int percent, int row) {
    context.console.MoveCursor(3, row);
    context.console.Write(std::string(1, kOptionPlaces[static_cast<std::size_t>(index)].letter) + ": ");
    DrawAudienceBar(context, std::to_string(percent));
}

void ShowFourOptions(GameContext& context, const std::array<PercentDraw, 3>& draws) {
    context.console.SetTextColor(kFourOptionColor);
    std::array<int, kOptionCount> percents{};
    int taken = 0;
    for (int index = 0; index < 3; ++index) {
        percents[static_cast<std::size_t>(index)] = DrawPercent(context, draws[static_cast<std::size_t>(index)]);
        taken += percents[static_cast<std::size_t>(index)];
        WriteOptionBar(context, index, percents[static_cast<std::size_t>(index)], kFirstResultRow + index);
    }
    percents[3] = 100 - taken;
    WriteOptionBar(context, 3, percents[3], kFirstResultRow + 3);
    // The numbers line up one column after the longest bar.
    for (int index = 0; index < kOptionCount; ++index) {
        context.console.MoveCursor(context.state.audienceBarEnd, kFirstResultRow + index);
        context.console.Write(" " + std::to_string(percents[static_cast<std::size_t>(index)]) + "%");
    }
}

void ShowTwoOptions(GameContext& context, const std::array<int, 2>& remaining, PercentDraw firstDraw) {
    const int first = DrawPercent(context, firstDraw);
    const std::array<int, 2> percents = {first, 100 - first};
    for (std::size_t slot = 0; slot < remaining.size(); ++slot) {
        WriteOptionBar(context, remaining[slot], percents[slot], kFirstResultRow + static_cast<int>(slot));
        context.console.Write(" " + std::to_string(percents[slot]) + "%");
    }
}

}  // namespace

std::array<PercentDraw, 3> AudienceDraws(int level, std::optional<int> correctIndex) {
    const Band band = HasLead(level, correctIndex) ? BandOf(level) : Band::Top;
    const int correct = band == Band::Top ? kAnyCorrect : *correctIndex;
    for (const AudienceRow& row : kAudienceRows) {
        if (row.band == band && row.correctIndex == correct) {
            return row.draws;
        }
    }
    return kAudienceRows.back().draws;
}

std::optional<std::array<int, 2>> RemainingAfterRemoval(const std::array<std::string, 2>& removedNames) {
    for (const RemovalRow& row : kRemovalRows) {
        if ((removedNames[0] == row.first && removedNames[1] == row.second) ||
            (removedNames[0] == row.second && removedNames[1] == row.first)) {
            return row.remaining;
        }
    }
    return std::nullopt;
}

void DrawAudienceBar(GameContext& context, std::string_view percentText) {
    Console& console = context.console;
    int percent = 0;
    std::from_chars(percentText.data(), percentText.data() + percentText.size(), percent);
    if (percentText.size() == 1) {
        const int length = percent == 0 ? 0 : (percent + 2) / 3;
        for (int step = 0; step < length; ++step) {
            console.Write(kLightShade);
        }
    } else {
        for (int step = 3; step <= percent; step += 3) {
            console.Write(step <= 30 ? kLightShade : step <= 60 ? kMediumShade : kDarkShade);
        }
    }
    context.state.audienceBarEnd = std::max(context.state.audienceBarEnd, console.CursorColumn());
}

void AskAudience(GameContext& context) {
    context.console.SetTextColor(kBoxColor);
    DrawLifelineBox(context, "Publikum:", 20);
    const int level = context.state.level;
    const std::optional<int> correct = CorrectOptionIndex(context.question);
    const std::array<PercentDraw, 3> draws = AudienceDraws(level, correct);
    ReseedRandom(context);
    const auto remaining =
        context.state.fiftyFiftyUsed ? RemainingAfterRemoval(context.state.removedOptionNames) : std::nullopt;
    if (remaining) {
        const PercentDraw firstDraw =
            HasLead(level, correct) ? draws[static_cast<std::size_t>((*remaining)[0])] : kTopFirstRemaining;
        ShowTwoOptions(context, *remaining, firstDraw);
    } else {
        ShowFourOptions(context, draws);
    }
    MoveToAnswerPrompt(context);
    RecordLifelineUse(context.state, Lifeline::Audience);
}

}  // namespace kvizomat::game
