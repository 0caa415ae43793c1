// The fixed texts of the rules screen, the unlimited-lifelines notice and
// the help mode's menu and pages. The help mode runs before the settings are
// read, so its texts exist in one form, plain letters mixed with a few
// accented ones as the game has always shown them.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "common/console/colors.h"
#include "common/console/text.h"
#include "game/kit.h"

namespace kvizomat::game::help_texts {

using namespace kvizomat::literals;

inline constexpr int kRulesColor = kLightGrey;
inline constexpr int kRulesHighlightColor = kLightRed;

inline constexpr std::string_view kRulesTitle = "Ako to funguje:";
inline constexpr std::string_view kEnterPrompt = "<Enter> pre Vstup";

// The rules screen up to the line with the two ways of starting the help.
inline constexpr std::array<DualText, 8> kRulesOpening = {{
    {"Čaká ťa 15 otázok. Prvá za 500 SK. Posledna za 1 000 000!!"_cp,
     "Caka ta 15 otazok. Prva za 500 SK. Posledna za 1 000 000!!"},
    {"Máš dve garantované hranice: 5000 a 100 000  korún."_cp, "Mas dve garantovane hranice: 5000 a 100 000  korun."},
    {"Máš troch žolíkov, ktorých môžeš použiť kedykoľvek"_cp, "Mas troch zolikov, ktorych mozes pouzit kedykolvek"},
    {"a za akýchkoľvek podmienok."_cp, "a za akychkolvek podmienok."},
    {"Kedykoľvek môžeš hru opustiť s nahratou sumou."_cp, "Kedykolvek mozes hru opustit s nahratou sumou."},
    {"", ""},
    {"Toto je verzia 1.9 Počet otázok: 75"_cp, "Toto je verzia 1.9 Pocet otazok: 75"},
    {"Mimochodom-Skús si niekedy hru spustiť"_cp, "Mimochodom-Skus si niekedy hru spustit"},
}};

// The line that shows both ways of starting the help, in its colours.
struct ColouredPiece {
    std::string_view text;
    int color = kRulesColor;
};
inline constexpr std::array<ColouredPiece, 4> kRulesHelpLine = {{
    {"takto: ", kRulesColor},
    {"\" kvizomat.exe /? \"", kRulesHighlightColor},
    {" alebo ", kRulesColor},
    {"\" kvizomat -? \"", kRulesHighlightColor},
}};

inline constexpr std::array<DualText, 2> kRulesClosing = {{
    {"", ""},
    {"Dúfam, že si pochopil, lebo začíname."_cp, "Dufam, ze si pochopil, lebo zaciname."},
}};

inline constexpr std::array<DualText, 4> kUnlimitedNotice = {{
    {"Aktivoval si kod.", "Aktivoval si kod."},
    {"Teraz máš nekonečné množstvo žolíkov!"_cp, "Teraz mas nekonecne mnozstvo zolikov!"},
    {"Tak ich využi!"_cp, "Tak ich vyuzi!"},
    {"Poznámka: Ak sa staneš Kvizomatom zápis sa konať nebude!"_cp,
     "Poznamka: Ak sa stanes Kvizomatom zapis sa konat nebude!"},
}};

// --- Help mode ---------------------------------------------------------------

inline constexpr int kHelpTextColor = kWhite;
inline constexpr int kHelpWarningColor = kLightRed;
inline constexpr int kHelpBarBackground = kBlue;
inline constexpr int kHelpFirstItemRow = 12;

inline constexpr std::string_view kHelpTitle = "Pomáham ako viem!"_cp;

inline constexpr std::array<std::string_view, 4> kHelpItems = {
    "Co je kvizomat?",
    "Ako pracujú zolíky?"_cp,
    "Ako si upravit kvizomata?",
    "Ako mám písat vlastne otázky?"_cp,
};

struct PageLine {
    std::string_view text;
    int color = kHelpTextColor;
};

struct HelpPage {
    std::string_view title;
    std::span<const PageLine> lines;
};

inline constexpr std::array<PageLine, 7> kWhatIsItLines = {{
    {"Kvizomat má 15 otázok. Pravidlá sú rovnake, ako"_cp},
    {"v kvizomatovi, ktoreho poznas z TV Obzorka."},
    {"Na kazdu otazku pripada 5 otazok, ktore sú"_cp},
    {"standartom. - Za tie rucim!"},
    {"Potom sú otazky, ktore kvizomat cita zo suboru,"_cp},
    {"ktore mozes zapisovat aj ty. - Za tie uz nerucim!"},
    {"                               Cau-ko."},
}};

inline constexpr std::array<PageLine, 20> kLifelinesLines = {{
    {"Ak si zvolis zolik \"50:50\" zmiznu 2 nahodne vybrane"},
    {"moznosti - okrem správnej samorejme!"_cp},
    {""},
    {"Ak si zvolis zolik \"Zavolám Buborovi\" Bubor ti"_cp},
    {"pomoze skoro ako známi. Vybera nahodnu odpoved"_cp},
    {"zo 6 moznych odpovedi. Pritom 1. a 2. odpoved je"},
    {"\"Na 100% to bude - správna odpoved.\""_cp},
    {"3. a 4. odpoved je: \"Asi je to\" alebo \"No tak to je asi\""},
    {"- správna odpoved. 5. odpoved je Ze ti poradi zle."_cp},
    {"A posledna 6. odpoved je, ze ti povie, ze to nevie."},
    {""},
    {"Ak si zvolis zolik \"Publikum\" to ti nahodne vyberie"},
    {"percenta k moznostiam. No pri otazkach 1-5 ti odpovie tak,"},
    {"ze, najviac percent bude mat správna moznost."_cp},
    {"Pri otazkach 6-10 ti Publikum poradi tak, ze 2 moznosti"},
    {"zavrhne (iba par percent) a 2 moznosti budu dost silne."},
    {"Medzi tymi sa budes musiet rozhodnut."},
    {"Tu je to podobne ako \"50:50\" ale jedna moznost tam bude"},
    {"dominovat, hoci nemusi a moze byt správna."_cp},
    {"Pri otazkach 11-15 je vyberanie percent publika iba nahodne!"},
}};

inline constexpr std::array<PageLine, 3> kSetupLines = {{
    {"Potrebujes spustit program setup, ktory sa dodava"},
    {"aj s programom kvizomat!"},
    {"No a potom je to uz jednoduche ako v inych programoch."},
}};

inline constexpr std::array<PageLine, 9> kOwnQuestionsLines = {{
    {"Ak chces pisat otazky mal by si mat nastavenu"},
    {"Slovensku klavesnicu, lebo potom ak budes pisat"},
    {"bez slovenskej klavesnice a zvolis moznost S DIAKRITIKOU"},
    {"bude ti otazky zo suboru vypisovat bez diakritiky."},
    {"Slovensku klavesnicu nastavis prikazom:"},
    {"\" keyb sl \" alebo \" keyb sl,,keybrd2.sys \"", kHelpWarningColor},
    {"Vratit klavesnicu do stavu predtym mozes prikazom:"},
    {"\" keyb us \" alebo \" keyb us,,keybrd2.sys \"", kHelpWarningColor},
    {"Potom spust subor otazky.exe a drz sa instrukcii!"},
}};

// One page per menu item, in the items' order.
inline constexpr std::array<HelpPage, 4> kHelpPages = {{
    {"Co je kvizomat", kWhatIsItLines},
    {"Ako pracujú zoliky"_cp, kLifelinesLines},
    {"Ako si upravim vlastneho kvizomata?", kSetupLines},
    {"Ako mám pisat vlastne otazky"_cp, kOwnQuestionsLines},
}};

}  // namespace kvizomat::game::help_texts
