// What comes of an answer: the praise after a correct one, the wrong-answer
// and walk-away sequences with their sums, and the winning sequence.
#include "game/outcomes.h"

#include <array>
#include <vector>

#include "common/console/text.h"
#include "game/block_letters.h"
#include "common/console/colors.h"
#include "game/hall_of_fame.h"
#include "game/kit.h"
#include "game/ladders.h"
#include "game/options.h"

namespace kvizomat::game {
namespace {

using namespace kvizomat::literals;

constexpr int kMessageRow = 17;
constexpr int kWalkAwayRow = 22;
constexpr int kSumRow = 12;

constexpr DualText kCorrectTitle{"Vidím, že si dobrý/(á)."_cp, "No, klobuk dole."};
constexpr std::array<DualText, 4> kPraise = {{
    {"Ešte si v kresle posedíš."_cp, "Este si v kresle posedis."},
    {"Samozrejme, že je to správne."_cp, "Samozrejme, ze je to spravne."},
    {"Dúfam, že si o tom nepochyboval."_cp, "Dufam, ze si o tom nepochyboval."},
    {"A ty vieš, že je to správne."_cp, "A ty vies, ze je to spravne."},
}};

constexpr DualText kWrongTitle{"Toto nie je správna odpoveď!"_cp, "Toto nie je spravna odpoved!"};
constexpr std::array<DualText, 4> kWrongMessages = {{
    {"Mrzí ma to, ale toto je tvoja posledná odpoveď."_cp, "Mrzi ma to, ale toto je tvoja posledna odpoved"},
    {"Bohužiaľ, to nie je správna odpoveď."_cp, "Bohuzial, to nie je spravna odpoved"},
    {"Šťastie sa k tebe obrátilo chrbtom. Končíš!"_cp, "Stastie sa k tebe obratilo chrbtom. Koniec!"},
    {"Určite to bola len náhoda, ale je to zle!"_cp, "Urcite to bola len nahoda, ale je to zle!"},
}};

constexpr DualText kWalkAwayMessage{"Sám si tak rozhodol. Čau."_cp, "Sam si tak rozhodol. Ahoj."};
constexpr DualText kSumLabel{"Výhra: "_cp, "Vyhra: "};
constexpr std::string_view kNothingWon = "Tak skoro?";

// The winning drawing's colours and symbols, in the order of their draws.
constexpr std::array<int, 8> kWinningColors = {kGreen,      kCyan,      kLightGrey, kLightBlue,
                                               kLightGreen, kLightCyan, kLightRed,  kYellow};
constexpr std::array<std::string_view, 7> kWinningSymbols = {"!", "@", "$", "*", "▲"_cp, "▼"_cp, "☻"_cp};
constexpr std::string_view kArrowUp = "↑"_cp;
constexpr DualText kJoinedWinners{". Stal si sa jednym z nich.    ", ". Stal si sa jednym z nich.  "};

// A random message on row 17, after a reseed of its own.
void SlideInMessage(GameContext& context, const std::array<DualText, 4>& messages) {
    Console& console = context.console;
    console.MoveCursor(1, 15);
    ReseedRandom(context);
    const int draw = RandomBelow(context, static_cast<int>(messages.size()));
    console.SetTextColor(kWhite);
    console.MoveCursor(1, kMessageRow);
    SlideInText(context, PickText(context, messages[static_cast<std::size_t>(draw)]), 1);
    console.Delay(2000);
}

// The 40-column screen that announces the sum, its label centred.
void ShowSumScreen(GameContext& context) {
    Console& console = context.console;
    console.SetMode(ScreenMode::Columns40);
    console.SetTextColor(kRed);
    console.MoveCursor(1, kSumRow);
    WriteCentredLabel(context, PickText(context, kSumLabel));
}

void EndGame(GameContext& context) {
    context.state.gameOver = true;
    ThanksScreen(context);
    ShowHallOfFame(context);
}

void DrawWinningWord(GameContext& context) {
    Console& console = context.console;
    console.SetBackground(kBlack);
    console.ClearScreen();
    ReseedRandom(context);
    const int color = kWinningColors[static_cast<std::size_t>(RandomBelow(context, kWinningColors.size()))];
    const std::string_view symbol =
        kWinningSymbols[static_cast<std::size_t>(RandomBelow(context, kWinningSymbols.size()))];
    const std::vector<SymbolPlace> places = BlockWordPlaces();
    // The drawing beeps whatever the sound setting says, a beep a symbol.
    const std::vector<Note> beeps(places.size(), Note{500, 50, 50});
    console.PlayNotes(beeps, [&](std::size_t index) {
        console.MoveCursor(places[index].column, places[index].row);
        console.SetTextColor(color);
        console.Write(symbol);
    });
}

}  // namespace

void CorrectAnswer(GameContext& context) {
    Console& console = context.console;
    const int level = context.state.level;
    DrawTitleRow(context, PickText(context, kCorrectTitle), 1);
    if (const auto correct = CorrectOptionIndex(context.question)) {
        ShowOption(context, *correct, OptionText(context.question, *correct), kBlinkingGreen);
        MoveToOption(context, *correct);
    }
    if (SoundOn(context)) {
        if (GroupOf(level) == LevelGroup::Guaranteed) {
            FanfareMotif(context);
        } else {
            RisingMotif(context);
        }
    }
    console.Delay(200);
    if (level >= kLevelCount) {
        WinningSequence(context);
        return;
    }
    SlideInMessage(context, kPraise);
}

void WrongAnswer(GameContext& context) {
    Console& console = context.console;
    DrawTitleRow(context, PickText(context, kWrongTitle), 1);
    SlideInMessage(context, kWrongMessages);
    console.MoveCursor(1, kMessageRow + 1);
    context.state.wonText = std::string(PrizeOf(kGuaranteedSums, context.state.level));
    ShowSumScreen(context);
    console.Write(context.state.wonText);
    console.Write(kCurrencySuffix);
    console.Delay(1000);
    console.SetMode(ScreenMode::Columns80);
    console.SetTextColor(kLightBlue);
    EndGame(context);
}

void WalkAway(GameContext& context) {
    Console& console = context.console;
    const int level = context.state.level;
    console.MoveCursor(1, kWalkAwayRow);
    SlideInText(context, PickText(context, kWalkAwayMessage), 1);
    console.Delay(1400);
    ShowSumScreen(context);
    if (level <= 1) {
        console.Write(kNothingWon);
    } else {
        // The prize of the last question answered.
        console.Write(PrizeOf(kWalkAwayLadder, level - 1));
        console.Write(kCurrencySuffix);
    }
    console.Delay(1400);
    EndGame(context);
}

void WinningSequence(GameContext& context) {
    Console& console = context.console;
    DrawWinningWord(context);
    console.MoveCursor(18, 22);
    console.SetTextColor(kGreen);
    console.Write(kArrowUp);
    console.Write("   Hej, ");
    console.Write(context.state.playerName);
    console.Write(PickText(context, kJoinedWinners));
    console.Write(kArrowUp);
    if (!context.state.unlimitedLifelines) {
        AppendHallOfFame(context, context.state.playerName);
    }
    console.MoveCursor(22, 22);
    // The whole key, so an extended key leaves no scan code behind.
    console.ReadKeyStroke();
    EndGame(context);
}

}  // namespace kvizomat::game
