// What the settings pages offer: the colour, mark and choice lists with the
// values they stand for, and every list page with its title and key.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/console/text.h"
#include "common/data/settings.h"
#include "setup/bar_menu.h"

namespace kvizomat::setup {

template <std::size_t N>
consteval std::array<BarItem, N> PaddedTo(int width, const std::array<std::string_view, N>& texts) {
    std::array<BarItem, N> items{};
    for (std::size_t i = 0; i < N; ++i) {
        items[i] = BarItem{texts[i], width};
    }
    return items;
}

namespace page_texts {
using namespace kvizomat::literals;

// Entry i stands for text colour i.
inline constexpr std::array<std::int16_t, 16> kTextColourValues = {0, 1, 2,  3,  4,  5,  6,  7,
                                                                   8, 9, 10, 11, 12, 13, 14, 15};
inline constexpr auto kTextColourList = PaddedTo<16>(22, {{
                                                             "Cierna"_cp,
                                                             "Modrá"_cp,
                                                             "Zelená"_cp,
                                                             "Modro-Zelená"_cp,
                                                             "Cervená"_cp,
                                                             "Fialová"_cp,
                                                             "Hnedá"_cp,
                                                             "Svetlo Sivá"_cp,
                                                             "Tmavo Sivá"_cp,
                                                             "Svetlo Modrá"_cp,
                                                             "Svetlo Zelená"_cp,
                                                             "Svetlo Modro-Zelená"_cp,
                                                             "Svetlo Cervená"_cp,
                                                             "Svetlo Fialová"_cp,
                                                             "Zltá"_cp,
                                                             "Biela"_cp,
                                                         }});

// Entry i stands for background i + 1: black is not offered, and colours 3
// and 7 carry other names here than in the text colour list.
inline constexpr std::array<std::int16_t, 7> kBackgroundValues = {1, 2, 3, 4, 5, 6, 7};
inline constexpr auto kBackgroundList = PaddedTo<7>(15, {{
                                                            "Modrá"_cp,
                                                            "Zelená"_cp,
                                                            "Svetlo Modrá"_cp,
                                                            "Cervená"_cp,
                                                            "Fialová"_cp,
                                                            "Hnedá"_cp,
                                                            "Biela"_cp,
                                                        }});

// Entry i of a choice list stands for the key's choice i in the settings
// table.
inline constexpr std::array<BarItem, 2> kDiacriticsList{{{"S Diakritikou", 16}, {"Bez Diakritiky", 17}}};
inline constexpr auto kQuestionSourceList = PaddedTo<3>(12, {{"Zo suboru", "Z programu", "Z obidvoch"}});
inline constexpr auto kSoundList = PaddedTo<2>(12, {{"So zvukom", "Bez zvuku"}});

// Shown beside the diacritics choice in CP852 whatever the setting is, so
// the user sees whether the letters come out right.
inline constexpr std::string_view kDiacriticsDemonstration = " + dlžne a mäkčene."_cp;
inline constexpr std::string_view kDiacriticsAdvice = " Ak ti hore vypisuje blbe znaky, zvol si toto.";

}  // namespace page_texts

// The codes of the marks a passed question can carry, in list order.
inline constexpr std::array<std::uint8_t, 12> kPassedMarks{1, 2, 3, 4, 5, 6, 9, 11, 12, 15, 24, 30};
inline constexpr std::string_view kMarkPageTitle = "Zmeny: Info Stlpec - Znak zdolanej otazky";

enum class PageExtra { None, DiacriticsDemonstration };

struct ListPage {
    std::string_view title;
    std::span<const BarItem> entries;
    SettingsKey key = SettingsKey::TopRowBackground;
    std::span<const std::int16_t> values;  // what each entry stands for
    PageExtra extra = PageExtra::None;
};

namespace pages {
using namespace page_texts;
using enum SettingsKey;

// The columns line up under the header row, which clang-format would undo.
// clang-format off
//                        page                title                                                    list                 key                    values                   extra
inline constexpr ListPage kTopRowBackground  {"Zmeny: Horny Riadok - Farba Pozadia",                   kBackgroundList,     TopRowBackground,      kBackgroundValues};
inline constexpr ListPage kTopRowTextColour  {"Zmeny: Horny Riadok - Farba Textu",                     kTextColourList,     TopRowTextColor,       kTextColourValues};
inline constexpr ListPage kLifelineBar       {"Zmeny: Zoliky - Farba posuvneho riadku",                kBackgroundList,     LifelineBarBackground, kBackgroundValues};
inline constexpr ListPage kLifelineTextColour{"Zmeny: Zoliky - Farba textu",                           kTextColourList,     LifelineTextColor,     kTextColourValues};
inline constexpr ListPage kInfoBar           {"Zmeny: Info Stlpec - Farba posuvneho riadku",           kBackgroundList,     InfoBarBackground,     kBackgroundValues};
inline constexpr ListPage kInfoColour1to4    {"Zmeny: Info Stlpec - Farba textu otazok 1-4",           kTextColourList,     InfoColor1to4,         kTextColourValues};
inline constexpr ListPage kInfoColour6to9    {"Zmeny: Info Stlpec - Farba textu otazok 6-9",           kTextColourList,     InfoColor6to9,         kTextColourValues};
inline constexpr ListPage kInfoColour11to14  {"Zmeny: Info Stlpec - Farba textu otazok 11-14",         kTextColourList,     InfoColor11to14,       kTextColourValues};
inline constexpr ListPage kGuaranteedColour  {"Zmeny: Info Stlpec - Farba textu garantovanych hranic", kTextColourList,     GuaranteedColor,       kTextColourValues};
inline constexpr ListPage kDiacritics        {"Zmeny: Diakitika",                                      kDiacriticsList,     Diacritics,            kOnOffChoices,           PageExtra::DiacriticsDemonstration};
// The question source page carries the sound page's title.
inline constexpr ListPage kQuestionSource    {"Zmeny: Zvuk",                                           kQuestionSourceList, QuestionSource,        kQuestionSourceChoices};
inline constexpr ListPage kSound             {"Zmeny: Zvuk",                                           kSoundList,          Sound,                 kOnOffChoices};
// clang-format on

}  // namespace pages

constexpr bool EveryEntryHasItsValue(const ListPage& page) { return page.entries.size() == page.values.size(); }
// A choice page offers exactly the key's choices.
constexpr bool OffersTheChoices(const ListPage& page) {
    const std::span<const std::int16_t> choices = SettingOf(page.key).choices;
    return EveryEntryHasItsValue(page) && std::equal(choices.begin(), choices.end(), page.values.begin());
}
static_assert(EveryEntryHasItsValue(pages::kTopRowBackground) && EveryEntryHasItsValue(pages::kTopRowTextColour) &&
              EveryEntryHasItsValue(pages::kLifelineBar) && EveryEntryHasItsValue(pages::kLifelineTextColour) &&
              EveryEntryHasItsValue(pages::kInfoBar) && EveryEntryHasItsValue(pages::kInfoColour1to4) &&
              EveryEntryHasItsValue(pages::kInfoColour6to9) && EveryEntryHasItsValue(pages::kInfoColour11to14) &&
              EveryEntryHasItsValue(pages::kGuaranteedColour));
static_assert(OffersTheChoices(pages::kDiacritics) && OffersTheChoices(pages::kQuestionSource) &&
              OffersTheChoices(pages::kSound));
}  // namespace kvizomat::setup
