// The lifeline menu's tables and its bar. Everything the menu shows or does
// is looked up by the menu state, the lifelines-used code it opened with.
#include "game/lifeline_menu.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "common/console/colors.h"
#include "common/console/program_end.h"
#include "common/console/text.h"
#include "game/options.h"

namespace kvizomat::game {
namespace {

using namespace kvizomat::literals;

constexpr int kMenuRows = 5;
constexpr int kNoEntry = -1;
constexpr int kAnyState = -1;

constexpr std::string_view kFiftyFiftyItem = "50:50";
constexpr std::string_view kPhoneItem = "Zavolam Buborovi";
constexpr std::string_view kAudienceItem = "Publikum";
constexpr std::string_view kChangedMindItem = "Rozmyslel som si to!";
constexpr MenuItem kBlankRow{" ", 1};
constexpr MenuItem kNoRow{};

struct MenuLayout {
    int state;
    std::array<MenuItem, kMenuRows> rows;  // rows 16 to 20
};

// The items are the same under both diacritics settings.
constexpr std::array<MenuLayout, 7> kMenuLayouts = {{
    {0, {{{kFiftyFiftyItem, 22}, {kPhoneItem, 22}, {kAudienceItem, 22}, kBlankRow, {kChangedMindItem, 22}}}},
    {1, {{{kPhoneItem, 23}, {kAudienceItem, 23}, kBlankRow, {kChangedMindItem, 22}, kNoRow}}},
    {2, {{{kFiftyFiftyItem, 23}, {kAudienceItem, 23}, kBlankRow, {kChangedMindItem, 23}, kNoRow}}},
    {3, {{{kFiftyFiftyItem, 23}, {kPhoneItem, 23}, kBlankRow, {kChangedMindItem, 22}, kNoRow}}},
    {12, {{{kAudienceItem, 23}, kBlankRow, {kChangedMindItem, 23}, kNoRow, kNoRow}}},
    {13, {{{kPhoneItem, 23}, kBlankRow, {kChangedMindItem, 22}, kNoRow, kNoRow}}},
    {23, {{{kFiftyFiftyItem, 23}, kBlankRow, {kChangedMindItem, 23}, kNoRow, kNoRow}}},
}};

struct Explanation {
    std::string_view item;
    int state;  // kAnyState, or the one state this wording belongs to
    DualText text;
};

// The first matching row wins, so the wordings of single states come first.
constexpr std::array<Explanation, 6> kExplanations = {{
    {kPhoneItem,
     3,
     {"Vyberiem náhodnp odpoveď, ktorá nemusí byť správna."_cp, "Vyberiem nahodnu odpoved, ktora nemusi byt spravna."}},
    {kPhoneItem,
     13,
     {"Vyberiem náhodnp odpoveď, ktorá nemusí byť správna."_cp, "Vyberiem nahodnu odpoved, ktora nemusi byt spravna."}},
    {kFiftyFiftyItem, kAnyState, {"Zmiznú 2 nesprávne odpovede."_cp, "Zmiznu 2 nespravne odpovede."}},
    {kPhoneItem,
     kAnyState,
     {"Vyberiem náhodnú odpoveď, ktorá nemusí byť správna."_cp, "Vyberiem nahodnu odpoved, ktora nemusi byt spravna."}},
    {kAudienceItem,
     kAnyState,
     {"Skoro náhodne vyberiem percenta k možnostiam."_cp, "Skoro nahodne vyberiem percenta k moznostiam."}},
    {kChangedMindItem, kAnyState, {"Akože sa nič nestalo."_cp, "Akoze sa nic nestalo."}},
}};

struct Dispatch {
    int state;
    std::array<Lifeline, 3> rows;  // rows 16 to 18; later rows run nothing
};

constexpr std::array<Dispatch, 7> kDispatch = {{
    {0, {Lifeline::FiftyFifty, Lifeline::PhoneFriend, Lifeline::Audience}},
    {1, {Lifeline::PhoneFriend, Lifeline::Audience, Lifeline::None}},
    {2, {Lifeline::FiftyFifty, Lifeline::Audience, Lifeline::None}},
    {3, {Lifeline::FiftyFifty, Lifeline::PhoneFriend, Lifeline::None}},
    {12, {Lifeline::Audience, Lifeline::None, Lifeline::None}},
    {13, {Lifeline::PhoneFriend, Lifeline::None, Lifeline::None}},
    {23, {Lifeline::FiftyFifty, Lifeline::None, Lifeline::None}},
}};

struct Transition {
    int before;
    int afterFiftyFifty;
    int afterPhone;
    int afterAudience;
};

constexpr std::array<Transition, 7> kTransitions = {{
    // before  50:50     phone     audience
    {0, 1, 2, 3},
    {1, kNoEntry, 12, 13},
    {2, 12, kNoEntry, 23},
    {3, 13, 23, kNoEntry},
    {12, kNoEntry, kNoEntry, 123},
    {13, kNoEntry, 123, kNoEntry},
    {23, 123, kNoEntry, kNoEntry},
}};

const MenuLayout* FindLayout(int state) {
    const auto found = std::find_if(kMenuLayouts.begin(), kMenuLayouts.end(),
                                    [state](const MenuLayout& layout) { return layout.state == state; });
    return found == kMenuLayouts.end() ? nullptr : &*found;
}

void DrawItem(GameContext& context, const MenuItem& item, int row, int background) {
    Console& console = context.console;
    console.SetBackground(background);
    console.SetTextColor(context.settings.lifelineTextColor);
    console.MoveCursor(1, row);
    console.Write(item.text);
    const auto padding = std::max(item.width - static_cast<int>(item.text.size()), 0);
    console.Write(std::string(static_cast<std::size_t>(padding), ' '));
    console.SetBackground(kBlack);
}

void DrawExplanation(GameContext& context, int state, int row) {
    if (const auto explanation = MenuExplanation(state, row)) {
        DrawTitleRow(context, PickText(context, *explanation), 25);
    }
}

}  // namespace

std::optional<MenuItem> MenuItemAt(int state, int row) {
    const MenuLayout* layout = FindLayout(state);
    if (layout == nullptr || row < kMenuFirstRow || row >= kMenuFirstRow + kMenuRows) {
        return std::nullopt;
    }
    const MenuItem& item = layout->rows[static_cast<std::size_t>(row - kMenuFirstRow)];
    if (item.width == 0) {
        return std::nullopt;
    }
    return item;
}

int MenuLastRow(int state) {
    int last = kMenuFirstRow;
    while (MenuItemAt(state, last + 1)) {
        ++last;
    }
    return last;
}

std::optional<DualText> MenuExplanation(int state, int row) {
    const auto item = MenuItemAt(state, row);
    if (!item) {
        return std::nullopt;
    }
    for (const Explanation& explanation : kExplanations) {
        if (explanation.item == item->text && (explanation.state == kAnyState || explanation.state == state)) {
            return explanation.text;
        }
    }
    return std::nullopt;
}

int NextMenuRow(int state, int row, MenuMove move) {
    const int last = MenuLastRow(state);
    const int aboveBlank = last - 2;
    if (move == MenuMove::Up) {
        if (row == kMenuFirstRow) {
            return last;
        }
        return row == last ? aboveBlank : row - 1;
    }
    if (row == last) {
        return kMenuFirstRow;
    }
    return row == aboveBlank ? last : row + 1;
}

Lifeline DispatchedLifeline(int state, int row) {
    const auto found = std::find_if(kDispatch.begin(), kDispatch.end(),
                                    [state](const Dispatch& entry) { return entry.state == state; });
    const int index = row - kMenuFirstRow;
    if (found == kDispatch.end() || index < 0 || index >= static_cast<int>(found->rows.size())) {
        return Lifeline::None;
    }
    return found->rows[static_cast<std::size_t>(index)];
}

int LifelinesUsedAfter(int before, Lifeline lifeline) {
    const auto found = std::find_if(kTransitions.begin(), kTransitions.end(),
                                    [before](const Transition& entry) { return entry.before == before; });
    if (found == kTransitions.end()) {
        return before;
    }
    int after = kNoEntry;
    switch (lifeline) {
    case Lifeline::FiftyFifty: after = found->afterFiftyFifty; break;
    case Lifeline::PhoneFriend: after = found->afterPhone; break;
    case Lifeline::Audience: after = found->afterAudience; break;
    case Lifeline::None: break;
    }
    return after == kNoEntry ? before : after;
}

void RecordLifelineUse(GameState& state, Lifeline lifeline) {
    state.lifelinesUsed = LifelinesUsedAfter(state.lifelinesUsed, lifeline);
    state.questionLifelinesUsed = LifelinesUsedAfter(state.questionLifelinesUsed, lifeline);
}

void ShowTitleUntilEnter(GameContext& context, DualText message) {
    DrawTitleRow(context, PickText(context, message), 1);
    MoveToAnswerPrompt(context);
    do {
        context.state.lastKey = context.console.ReadKeyStroke();
    } while (!context.state.lastKey.Is(kKeyEnter));
}

int LifelineMenu(GameContext& context, int state) {
    if (FindLayout(state) == nullptr) {
        throw std::logic_error("no lifeline menu for state " + std::to_string(state));
    }
    const int last = MenuLastRow(state);
    for (int row = kMenuFirstRow; row <= last; ++row) {
        DrawItem(context, *MenuItemAt(state, row), row, 0);
    }
    int highlighted = kMenuFirstRow;
    DrawItem(context, *MenuItemAt(state, highlighted), highlighted, context.settings.lifelineBarBackground);
    for (;;) {
        DrawExplanation(context, state, highlighted);
        const KeyStroke key = context.console.ReadKeyStroke();
        if (key.Is(kKeyEnter)) {
            break;
        }
        if (key.Is(kKeyEscape)) {
            EndProgram(0);
        }
        if (key.Is(Scan::Up) || key.Is(Scan::Down)) {
            DrawItem(context, *MenuItemAt(state, highlighted), highlighted, 0);
            highlighted = NextMenuRow(state, highlighted, key.Is(Scan::Up) ? MenuMove::Up : MenuMove::Down);
            DrawItem(context, *MenuItemAt(state, highlighted), highlighted, context.settings.lifelineBarBackground);
        }
    }
    context.console.SetBackground(kBlack);
    context.console.MoveCursor(1, 25);
    context.console.ClearToEndOfRow();
    return highlighted;
}

}  // namespace kvizomat::game
