// The fifty-fifty lifeline: the draw, the blanking, and the answer read of
// the two remaining letters with its own reveal.
#include "game/fifty_fifty.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "common/console/text.h"
#include "game/judging.h"
#include "game/kit.h"
#include "game/lifeline_menu.h"
#include "game/options.h"

namespace kvizomat::game {
namespace {

using namespace kvizomat::literals;

constexpr int kOptionCount = 4;
// How the phone and the audience learn which options went.
constexpr std::array<std::string_view, kOptionCount> kOptionNames = {"alfa", "beta", "gama", "delta"};

constexpr DualText kNothingToRemove{"Tu 50:50 nepomôže! <ENTER>"_cp, "Tu 50:50 nepomoze! <ENTER>"};

// The blanks of the left and right option places cover at least these
// columns, and never the information column's line at column 56.
constexpr int kLeftPlaceLastColumn = 19;
constexpr int kRightPlaceLastColumn = 41;
constexpr int kRightPlaceColumn = 20;
constexpr int kLastOptionColumn = 55;
// "X: " before every option text.
constexpr int kLabelWidth = 3;

std::string_view TextOf(const Question& question, int index) { return OptionText(question, index); }

bool IsRemovedText(const Question& question, const std::array<int, 2>& removed, std::string_view text) {
    return text == TextOf(question, removed[0]) || text == TextOf(question, removed[1]);
}

std::array<int, 2> RemainingOptions(const std::array<int, 2>& removed) {
    std::array<int, 2> remaining{};
    std::size_t slot = 0;
    for (int index = 0; index < kOptionCount; ++index) {
        if (index != removed[0] && index != removed[1]) {
            remaining[slot++] = index;
        }
    }
    return remaining;
}

// Reads until a remaining letter, F1 or Ctrl+Q; keeps it in lastKey. A
// letter is judged here; F1 and Ctrl+Q are left to the answer loop.
AnswerOutcome ReadRemainingLetter(GameContext& context, const std::array<int, 2>& remaining) {
    for (;;) {
        const KeyStroke key = context.console.ReadKeyStroke();
        if (key.Is(Scan::F1) || key.Is(kKeyCtrlQ)) {
            context.state.lastKey = key;
            return key.Is(Scan::F1) ? AnswerOutcome::LifelineAsked : AnswerOutcome::WalkAwayAsked;
        }
        const std::optional<int> option = OptionIndexOfKey(key);
        if (option && std::find(remaining.begin(), remaining.end(), *option) != remaining.end()) {
            context.state.lastKey = key;
            return JudgeChosenOption(context, *option, kFiftyFiftyJudging);
        }
    }
}

void RecordRemoval(GameState& state, const Question& question, const std::array<int, 2>& removed) {
    for (std::size_t slot = 0; slot < removed.size(); ++slot) {
        state.removedOptions[slot] = std::string(TextOf(question, removed[slot]));
        state.removedOptionNames[slot] = std::string(kOptionNames[static_cast<std::size_t>(removed[slot])]);
    }
    state.survivingWrongOption.clear();
    for (int index = 0; index < kOptionCount; ++index) {
        const std::string_view text = TextOf(question, index);
        if (text != question.correctText && !IsRemovedText(question, removed, text)) {
            state.survivingWrongOption = std::string(text);
            break;
        }
    }
    state.fiftyFiftyUsed = true;
    state.fiftyFiftyAnswered = true;
}

}  // namespace

std::optional<std::array<int, 2>> DrawRemovedOptions(GameContext& context) {
    const Question& question = context.question;
    std::vector<std::string_view> wrongTexts;
    for (int index = 0; index < kOptionCount; ++index) {
        const std::string_view text = TextOf(question, index);
        if (text != question.correctText && std::find(wrongTexts.begin(), wrongTexts.end(), text) == wrongTexts.end()) {
            wrongTexts.push_back(text);
        }
    }
    if (wrongTexts.size() < 2) {
        return std::nullopt;
    }
    // One reseed for all attempts: reseeding from the same hundredth of a
    // second would repeat a failed attempt until the clock moved on.
    ReseedRandom(context);
    for (;;) {
        const std::array<int, 2> drawn = {RandomBelow(context, kOptionCount), RandomBelow(context, kOptionCount)};
        const std::string_view first = TextOf(question, drawn[0]);
        const std::string_view second = TextOf(question, drawn[1]);
        if (first != second && first != question.correctText && second != question.correctText) {
            return drawn;
        }
    }
}

std::vector<BlankSpan> RemovalBlanks(const Question& question, const std::array<int, 2>& removed) {
    std::vector<BlankSpan> blanks;
    for (int left = 0; left < kOptionCount; left += 2) {
        const int row = kOptionPlaces[static_cast<std::size_t>(left)].row;
        const std::string_view leftText = TextOf(question, left);
        const std::string_view rightText = TextOf(question, left + 1);
        const bool leftGone = IsRemovedText(question, removed, leftText);
        const bool rightGone = IsRemovedText(question, removed, rightText);
        if (leftGone) {
            blanks.push_back({row, 1, kLeftPlaceLastColumn});
            // A long left option runs on past the right place's start; what
            // the right option did not write over is still its own.
            const int leftEnd = std::min(kLabelWidth + static_cast<int>(leftText.size()), kLastOptionColumn);
            const int tailStart =
                rightGone ? kRightPlaceColumn : kRightPlaceColumn + kLabelWidth + static_cast<int>(rightText.size());
            if (tailStart <= leftEnd && leftEnd > kLeftPlaceLastColumn) {
                blanks.push_back({row, std::max(tailStart, kRightPlaceColumn), leftEnd});
            }
        }
        if (rightGone) {
            const int rightEnd = kRightPlaceColumn + kLabelWidth + static_cast<int>(rightText.size()) - 1;
            blanks.push_back(
                {row, kRightPlaceColumn, std::min(std::max(rightEnd, kRightPlaceLastColumn), kLastOptionColumn)});
        }
    }
    return blanks;
}

AnswerOutcome FiftyFifty(GameContext& context) {
    const std::optional<std::array<int, 2>> removed = DrawRemovedOptions(context);
    if (!removed) {
        ShowTitleUntilEnter(context, kNothingToRemove);
        return AnswerOutcome::Open;
    }
    Console& console = context.console;
    for (const BlankSpan& span : RemovalBlanks(context.question, *removed)) {
        console.MoveCursor(span.firstColumn, span.row);
        console.Write(std::string(static_cast<std::size_t>(span.lastColumn - span.firstColumn + 1), ' '));
    }
    DrawTitleRow(context, context.settings.topRowText, 1);
    RecordLifelineUse(context.state, Lifeline::FiftyFifty);
    MoveToAnswerPrompt(context);
    const AnswerOutcome outcome = ReadRemainingLetter(context, RemainingOptions(*removed));
    RecordRemoval(context.state, context.question, *removed);
    return outcome;
}

}  // namespace kvizomat::game
