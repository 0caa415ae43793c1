// The fastest-finger ordering game. No time is measured: every key is
// waited for as long as it takes.
#include "game/fastest_finger.h"

#include "common/console/program_end.h"
#include "game/kit.h"

namespace kvizomat::game {
namespace {

constexpr int kOptionsRow = 10;
constexpr int kSecondOptionColumn = 30;
constexpr int kAnswerRow = 13;
constexpr int kAnswerColumn = 10;

constexpr std::array<std::string_view, 3> kIntroductionTail = {
    "Poznamka: Zadaj iba pismena netreba potvrdzovat.",
    "Ale ked si uz napisal vratit sa to neda!",
    "<Enter> ak si pochopil.",
};

void SlideInLine(GameContext& context, std::string_view text) {
    SlideInText(context, text, 1);
    context.console.WriteLine();
}

void Introduce(GameContext& context) {
    Console& console = context.console;
    console.ClearScreen();
    SlideInLine(context, "Zaciname Rychlymi prstami.");
    console.Delay(1000);
    SlideInLine(context, "Pravidla poznate.");
    console.Delay(1000);
    for (const std::string_view line : kIntroductionTail) {
        SlideInLine(context, line);
    }
    // A whole key, so that an arrow here uses none of the four places.
    console.ReadKeyStroke();
}

void PoseTask(GameContext& context, const OrderingTask& task) {
    Console& console = context.console;
    console.ClearScreen();
    SlideInLine(context, "Pozor zaciname:");
    console.Delay(1000);
    SlideInText(context, "Zoradte podla poradia ", 1);
    SlideInText(context, task.category, 23);
    console.WriteLine();
    SlideInText(context, "Zacnite ", 1);
    SlideInText(context, task.phrase, 9);
    static constexpr std::array<std::string_view, 4> kLabels = {"A: ", "B: ", "C: ", "D: "};
    for (std::size_t option = 0; option < 4; ++option) {
        const int column = option % 2 == 0 ? 1 : kSecondOptionColumn;
        console.MoveCursor(column, kOptionsRow + static_cast<int>(option / 2));
        console.Write(kLabels[option]);
        console.Write(task.options[option]);
    }
    console.MoveCursor(1, kAnswerRow);
    SlideInText(context, "Zoradte: ", 1);
    console.MoveCursor(kAnswerColumn, kAnswerRow);
}

// Exactly four codes, echoed at once; an extended key is two of them.
bool ReadOrder(GameContext& context, const OrderingTask& task) {
    bool inOrder = true;
    for (const char letter : task.solution) {
        const std::uint8_t code = AsciiUpper(context.console.ReadKey());
        context.console.Write(static_cast<char>(code));
        inOrder = inOrder && code == static_cast<std::uint8_t>(letter);
    }
    return inOrder;
}

[[noreturn]] void ShowSolution(GameContext& context, const OrderingTask& task) {
    Console& console = context.console;
    console.ClearScreen();
    SlideInLine(context, "Smola. Spravne je to takto:");
    console.Delay(1000);
    for (std::size_t place = 0; place < 4; ++place) {
        console.Write(task.solution[place]);
        console.Write(": ");
        console.Write(task.solutionTexts[place]);
        if (place < 3) {
            console.WriteLine();
        }
    }
    console.Delay(2000);
    EndProgram(0);
}

}  // namespace

void FastestFinger(GameContext& context) {
    ReseedRandom(context);
    const OrderingTask& task = kOrderingTasks[static_cast<std::size_t>(RandomBelow(context, 3))];
    Introduce(context);
    PoseTask(context, task);
    if (!ReadOrder(context, task)) {
        ShowSolution(context, task);
    }
    context.console.ClearScreen();
    SlideInLine(context, "Zvladol si to!");
    SlideInText(context, "Zaciname", 1);
    context.console.Delay(1400);
}

}  // namespace kvizomat::game
