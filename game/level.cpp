// The level procedure: advance the level, draw the question screen with the
// level's bar in the ladder, take the question from the bank or the file,
// and hand over to the answer input.
#include "game/info_column.h"
#include "game/level.h"

#include <string>

#include "common/console/colors.h"
#include "game/kit.h"
#include "game/ladders.h"
#include "game/options.h"
#include "game/question_bank.h"
#include "game/question_files_reader.h"
#include "game/question_screen.h"

namespace kvizomat::game {
namespace {

enum class QuestionSource { File, Bank };

constexpr int kBarWidthAfterColon = 14;
constexpr int kQuestionRow = 8;
constexpr int kOptionsRow = 10;

void ClearQuestionLifelineState(GameState& state) {
    state.questionLifelinesUsed = 0;
    state.fiftyFiftyUsed = false;
    state.fiftyFiftyAnswered = false;
    state.removedOptions = {};
    state.removedOptionNames = {};
    state.survivingWrongOption.clear();
    state.audienceBarEnd = 0;
}

// The current level's row of the ladder, redrawn on the bar's background so
// that its colon stands in column 60 like the others'.
void DrawLevelBar(GameContext& context, int level) {
    Console& console = context.console;
    const std::string& prize = context.state.prizeText;
    console.MoveCursor(level <= 9 ? 58 : 57, 25 - level);
    console.SetBackground(context.settings.infoBarBackground);
    console.Write(" " + std::to_string(level) + ":   " + prize);
    const int padding = kBarWidthAfterColon - static_cast<int>(prize.size());
    if (padding > 0) {
        console.Write(std::string(static_cast<std::size_t>(padding), ' '));
    }
    console.SetBackground(kBlack);
}

// Drawn at every level, even when the setting leaves no choice.
QuestionSource ChooseSource(GameContext& context) {
    ReseedRandom(context);
    const QuestionSource drawn = RandomBelow(context, 2) == 0 ? QuestionSource::File : QuestionSource::Bank;
    switch (context.settings.questionSource) {
    case kQuestionsFromFiles: return QuestionSource::File;
    case kQuestionsFromBank: return QuestionSource::Bank;
    default: return drawn;
    }
}

void TakeBankQuestion(GameContext& context, int level) {
    const int entry = 1 + RandomBelow(context, kBankEntriesPerLevel);
    const BankEntry& bankEntry = BuiltinBankEntry(level, entry);
    const BankVersion& version = WithDiacritics(context) ? bankEntry.withDiacritics : bankEntry.plain;
    Question& question = context.question;
    question.questionText = std::string(version.question);
    SlideInText(context, question.questionText, 1);
    if (level >= 2) {
        context.console.Delay(1000);
    }
    context.console.MoveCursor(1, kOptionsRow);
    question.optionA = std::string(version.optionA);
    question.optionB = std::string(version.optionB);
    question.optionC = std::string(version.optionC);
    question.optionD = std::string(version.optionD);
    question.correctText = std::string(OptionText(question, version.correctLetter - 'A'));
    question.revealText = std::string(version.reveal);
}

}  // namespace

void AdvanceLevel(GameContext& context) {
    GameState& state = context.state;
    ++state.level;
    state.prizeText = std::string(PrizeOf(kDisplayLadder, state.level));
    state.levelText = std::to_string(state.level);
    ClearQuestionLifelineState(state);
}

void PlayLevel(GameContext& context, int level) {
    GameState& state = context.state;
    if (level <= 1) {
        state.level = 1;
        state.prizeText = std::string(PrizeOf(kDisplayLadder, 1));
        ClearQuestionLifelineState(state);
    } else {
        AdvanceLevel(context);
    }
    DrawInfoColumn(context);
    DrawLevelBar(context, state.level);
    context.console.MoveCursor(1, kQuestionRow);
    if (ChooseSource(context) == QuestionSource::File) {
        LoadFileQuestion(context, state.levelText);
    } else {
        TakeBankQuestion(context, state.level);
    }
    AskAnswer(context);
}

}  // namespace kvizomat::game
