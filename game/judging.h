// The judging of a chosen option, shared by the question screen's answer
// read and the fifty-fifty's own: the marking, the pause, the reveal and
// the outcome. What differs between the two reads is named in JudgingStyle.
#pragma once

#include "common/console/colors.h"
#include "game/context.h"
#include "game/ladders.h"

namespace kvizomat::game {

// What a read of the answer key came to. The first three are final for the
// question; the two "Asked" ones end the fifty-fifty's read and leave their
// key to the answer loop.
enum class AnswerOutcome {
    Correct,        // CorrectAnswer has run
    Wrong,          // WrongAnswer has run
    WalkedAway,     // WalkAway has run
    WalkAwayAsked,  // Ctrl+Q: the walk-away is still to run
    LifelineAsked,  // F1: the lifeline menu is to open at once
    Open,           // nothing decided: the answer is read again
};

constexpr bool IsFinal(AnswerOutcome outcome) {
    return outcome == AnswerOutcome::Correct || outcome == AnswerOutcome::Wrong || outcome == AnswerOutcome::WalkedAway;
}

// On the question screen a wrong answer shows the correct option up to this
// level; from the next one on nothing is given away.
inline constexpr int kLastRevealedLevel = 10;

struct JudgingStyle {
    // The cursor goes back onto the chosen option for the marking pause.
    bool cursorOnChoiceDuringPause = true;
    // A correct choice blinks green for the reveal pause before the praise.
    bool blinkCorrectChoice = false;
    // After a wrong choice the correct option is shown in this colour, with
    // its own text or the question's reveal text, up to this level.
    int revealColor = kBlinkingWhite;
    bool revealWithOptionText = false;
    int lastRevealedLevel = kLastRevealedLevel;
    // What the reveal leaves blinking is switched back to white before the
    // outcome writes on.
    bool whiteAfterReveal = false;
};

inline constexpr JudgingStyle kQuestionScreenJudging{};
inline constexpr JudgingStyle kFiftyFiftyJudging{
    .cursorOnChoiceDuringPause = false,
    .blinkCorrectChoice = true,
    .revealColor = kBlinkingGreen,
    .revealWithOptionText = true,
    .lastRevealedLevel = kLevelCount,
    .whiteAfterReveal = true,
};

// Marks the chosen option (0 to 3 for A to D; its key already in lastKey),
// judges it and runs the outcome: Correct or Wrong.
AnswerOutcome JudgeChosenOption(GameContext& context, int chosen, const JudgingStyle& style);

// The confirmation line on row 12 after the chosen option: one of two texts
// at random and the upper-cased letter of lastKey.
void MarkingMessage(GameContext& context);

}  // namespace kvizomat::game
