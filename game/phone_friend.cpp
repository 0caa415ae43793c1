// The phone lifeline. Its sentences are a phrase followed directly by an
// option text, so the phrases carry their own trailing spaces.
#include "game/phone_friend.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "common/console/colors.h"
#include "common/console/text.h"
#include "game/kit.h"
#include "game/lifeline_box.h"
#include "game/lifeline_menu.h"
#include "game/options.h"

namespace kvizomat::game {
namespace {

using namespace kvizomat::literals;

// The phrases are the same under both diacritics settings.
constexpr std::array<std::string_view, 2> kSurePhrases = {"Na 100% to je ", "Na 100% to bude "};
constexpr std::array<std::string_view, 3> kLikelyPhrases = {"Asi je to  ", "No tak to je asi ", "Na 100% to bude "};
constexpr std::array<std::string_view, 2> kMisleadingPhrases = {"No tak to je asi ", "Asi je to "};
constexpr std::array<std::string_view, 3> kNoAnswers = {"No tak teraz si ma dostal.", "Toto neviem ani ja.",
                                                        "To je aj na Bubora moc."};

enum class AnswerKind { Sure, Likely, Misleading, NoAnswer };

// The six equally likely cases of the answer.
constexpr std::array<AnswerKind, 6> kAnswerKinds = {AnswerKind::Sure,   AnswerKind::Sure,       AnswerKind::Likely,
                                                    AnswerKind::Likely, AnswerKind::Misleading, AnswerKind::NoAnswer};

// What fits between the box's sides from column 3: up to column 51.
constexpr std::size_t kAnswerRoom = 49;

template <std::size_t N>
std::string_view DrawPhrase(GameContext& context, const std::array<std::string_view, N>& phrases) {
    return phrases[static_cast<std::size_t>(RandomBelow(context, static_cast<int>(N)))];
}

// A wrong option to mislead with. After a fifty-fifty it is the wrong option
// still shown; otherwise any option whose text is not the reveal text. A
// question without one has no wrong hint, instead of a draw that never ends.
std::optional<std::string> DrawWrongHint(GameContext& context) {
    const GameState& state = context.state;
    if (state.fiftyFiftyUsed) {
        return state.survivingWrongOption.empty() ? std::nullopt : std::optional(state.survivingWrongOption);
    }
    std::array<std::string_view, 4> texts{};
    for (int index = 0; index < 4; ++index) {
        texts[static_cast<std::size_t>(index)] = OptionText(context.question, index);
    }
    const auto differs = [&](std::string_view text) { return text != context.question.revealText; };
    if (std::none_of(texts.begin(), texts.end(), differs)) {
        return std::nullopt;
    }
    for (;;) {
        const std::string_view text =
            texts[static_cast<std::size_t>(RandomBelow(context, static_cast<int>(texts.size())))];
        if (differs(text)) {
            return std::string(text);
        }
    }
}

}  // namespace

std::string DrawPhoneAnswer(GameContext& context) {
    ReseedRandom(context);
    const std::string_view sure = DrawPhrase(context, kSurePhrases);
    const std::string_view likely = DrawPhrase(context, kLikelyPhrases);
    const std::string_view misleading = DrawPhrase(context, kMisleadingPhrases);
    const std::string_view noAnswer = DrawPhrase(context, kNoAnswers);
    const std::optional<std::string> wrongHint = DrawWrongHint(context);
    const std::string& correct = context.question.correctText;
    switch (kAnswerKinds[static_cast<std::size_t>(RandomBelow(context, static_cast<int>(kAnswerKinds.size())))]) {
    case AnswerKind::Sure: return std::string(sure) + correct;
    case AnswerKind::Likely: return std::string(likely) + correct;
    case AnswerKind::Misleading:
        if (wrongHint) {
            return std::string(misleading) + *wrongHint;
        }
        break;
    case AnswerKind::NoAnswer: break;
    }
    return std::string(noAnswer);
}

void PhoneFriend(GameContext& context) {
    const std::string answer = DrawPhoneAnswer(context);
    RecordLifelineUse(context.state, Lifeline::PhoneFriend);
    Console& console = context.console;
    console.SetTextColor(kCyan);
    DrawLifelineBox(context, "Bubor:", 22);
    console.MoveCursor(3, 5);
    // A sentence longer than the box, from a hand-edited question file, is
    // cut so that it does not break the frame or run into the column beside.
    SlideInText(context, std::string_view(answer).substr(0, kAnswerRoom), 3);
    MoveToAnswerPrompt(context);
}

}  // namespace kvizomat::game
