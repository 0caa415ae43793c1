// The built-in question bank as one table: fifteen levels of five questions,
// easy enough for a child at level 1 and hard for a quiz champion at level
// 15. Each entry holds the question with diacritics and the same question
// written the way Slovaks write without them; both versions name the same
// correct letter. The texts are readable UTF-8 here and become CP852 bytes
// at compile time.
//
// Facts that change with time (office holders, records, counts still being
// revised) are left out or pinned down by "first" or a year, so that the
// bank stays true without upkeep.
#include "game/question_bank.h"

#include <algorithm>

#include "common/console/text.h"

namespace kvizomat {
namespace {

using namespace kvizomat::literals;

// The reveal text is taken from the option the letter names, so the two can
// never disagree; a letter other than A to D stops the build.
consteval BankVersion Version(char correctLetter, std::string_view question, std::string_view optionA,
                              std::string_view optionB, std::string_view optionC, std::string_view optionD) {
    std::string_view reveal;
    switch (correctLetter) {
    case 'A': reveal = optionA; break;
    case 'B': reveal = optionB; break;
    case 'C': reveal = optionC; break;
    case 'D': reveal = optionD; break;
    default: throw "the correct letter of a bank question must be A to D";
    }
    return {question, optionA, optionB, optionC, optionD, correctLetter, reveal};
}

}  // namespace

// Each question's four options stand in columns and its two versions one
// above the other, which clang-format would undo.
// clang-format off
constinit const BankTable BuiltinBank = {{
    // Level 1
    {{
        {Version('B', "Koľko strán má trojuholník?"_cp,
                      "2"_cp,               "3"_cp,                   "4"_cp,                "5"_cp),
         Version('B', "Kolko stran ma trojuholnik?"_cp,
                      "2"_cp,               "3"_cp,                   "4"_cp,                "5"_cp)},
        {Version('D', "Ktoré ročné obdobie nasleduje po zime?"_cp,
                      "Leto"_cp,            "Jeseň"_cp,               "Zima"_cp,             "Jar"_cp),
         Version('D', "Ktore rocne obdobie nasleduje po zime?"_cp,
                      "Leto"_cp,            "Jesen"_cp,               "Zima"_cp,             "Jar"_cp)},
        {Version('C', "Koľko dní má jeden týždeň?"_cp,
                      "5"_cp,               "6"_cp,                   "7"_cp,                "8"_cp),
         Version('C', "Kolko dni ma jeden tyzden?"_cp,
                      "5"_cp,               "6"_cp,                   "7"_cp,                "8"_cp)},
        {Version('A', "Ktoré zviera mňauká?"_cp,
                      "Mačka"_cp,           "Pes"_cp,                 "Krava"_cp,            "Koza"_cp),
         Version('A', "Ktore zviera mnauka?"_cp,
                      "Macka"_cp,           "Pes"_cp,                 "Krava"_cp,            "Koza"_cp)},
        {Version('B', "Ako sa volá hlavné mesto Slovenska?"_cp,
                      "Košice"_cp,          "Bratislava"_cp,          "Žilina"_cp,           "Banská Bystrica"_cp),
         Version('B', "Ako sa vola hlavne mesto Slovenska?"_cp,
                      "Kosice"_cp,          "Bratislava"_cp,          "Zilina"_cp,           "Banska Bystrica"_cp)}
    }},
    // Level 2
    {{
        {Version('C', "Koľko nôh má pavúk?"_cp,
                      "4"_cp,               "6"_cp,                   "8"_cp,                "10"_cp),
         Version('C', "Kolko noh ma pavuk?"_cp,
                      "4"_cp,               "6"_cp,                   "8"_cp,                "10"_cp)},
        {Version('A', "Ktorá planéta je najbližšie k Slnku?"_cp,
                      "Merkúr"_cp,          "Venuša"_cp,              "Mars"_cp,             "Jupiter"_cp),
         Version('A', "Ktora planeta je najblizsie k Slnku?"_cp,
                      "Merkur"_cp,          "Venusa"_cp,              "Mars"_cp,             "Jupiter"_cp)},
        {Version('D', "Ako sa po anglicky povie slovo pes?"_cp,
                      "cat"_cp,             "cow"_cp,                 "pig"_cp,              "dog"_cp),
         Version('D', "Ako sa po anglicky povie slovo pes?"_cp,
                      "cat"_cp,             "cow"_cp,                 "pig"_cp,              "dog"_cp)},
        {Version('D', "Koľko hráčov má futbalový tím na ihrisku?"_cp,
                      "10"_cp,              "12"_cp,                  "9"_cp,                "11"_cp),
         Version('D', "Kolko hracov ma futbalovy tim na ihrisku?"_cp,
                      "10"_cp,              "12"_cp,                  "9"_cp,                "11"_cp)},
        {Version('B', "V ktorej krajine stoja pyramídy v Gíze?"_cp,
                      "Irak"_cp,            "Egypt"_cp,               "Mexiko"_cp,           "Grécko"_cp),
         Version('B', "V ktorej krajine stoja pyramidy v Gize?"_cp,
                      "Irak"_cp,            "Egypt"_cp,               "Mexiko"_cp,           "Grecko"_cp)}
    }},
    // Level 3
    {{
        {Version('C', "Ktorá rieka tečie cez Bratislavu?"_cp,
                      "Váh"_cp,             "Hron"_cp,                "Dunaj"_cp,            "Hornád"_cp),
         Version('C', "Ktora rieka tecie cez Bratislavu?"_cp,
                      "Vah"_cp,             "Hron"_cp,                "Dunaj"_cp,            "Hornad"_cp)},
        {Version('D', "Ktorý plyn potrebujeme na dýchanie?"_cp,
                      "Dusík"_cp,           "Hélium"_cp,              "Vodík"_cp,            "Kyslík"_cp),
         Version('D', "Ktory plyn potrebujeme na dychanie?"_cp,
                      "Dusik"_cp,           "Helium"_cp,              "Vodik"_cp,            "Kyslik"_cp)},
        {Version('B', "Ktorý živočích je najväčší na svete?"_cp,
                      "Slon africký"_cp,    "Plejtvák obrovský"_cp,   "Žralok veľrybí"_cp,   "Žirafa"_cp),
         Version('B', "Ktory zivocich je najvacsi na svete?"_cp,
                      "Slon africky"_cp,    "Plejtvak obrovsky"_cp,   "Zralok velrybi"_cp,   "Zirafa"_cp)},
        {Version('A', "Koľko kruhov je na olympijskej vlajke?"_cp,
                      "5"_cp,               "4"_cp,                   "6"_cp,                "7"_cp),
         Version('A', "Kolko kruhov je na olympijskej vlajke?"_cp,
                      "5"_cp,               "4"_cp,                   "6"_cp,                "7"_cp)},
        {Version('A', "Ako sa volá mláďa koňa?"_cp,
                      "Žriebä"_cp,          "Teľa"_cp,                "Jahňa"_cp,            "Kozľa"_cp),
         Version('A', "Ako sa vola mlada kona?"_cp,
                      "Zrieba"_cp,          "Tela"_cp,                "Jahna"_cp,            "Kozla"_cp)}
    }},
    // Level 4
    {{
        {Version('C', "Aká je telesná teplota u človeka?"_cp,
                      "30°C"_cp,            "34°C"_cp,                "37°C"_cp,             "40°C"_cp),
         Version('C', "Aka je telesna teplota u cloveka?"_cp,
                      "30°C"_cp,            "34°C"_cp,                "37°C"_cp,             "40°C"_cp)},
        {Version('A', "Ktoré je druhé najľudnatejšie mesto Slovenska?"_cp,
                      "Košice"_cp,          "Prešov"_cp,              "Žilina"_cp,           "Nitra"_cp),
         Version('A', "Ktore je druhe najludnatejsie mesto Slovenska?"_cp,
                      "Kosice"_cp,          "Presov"_cp,              "Zilina"_cp,           "Nitra"_cp)},
        {Version('D', "Kto namaľoval obraz Mona Lisa?"_cp,
                      "Michelangelo"_cp,    "Rafael"_cp,              "Rembrandt"_cp,        "Leonardo da Vinci"_cp),
         Version('D', "Kto namaloval obraz Mona Lisa?"_cp,
                      "Michelangelo"_cp,    "Rafael"_cp,              "Rembrandt"_cp,        "Leonardo da Vinci"_cp)},
        {Version('B', "Ktorý kontinent je najväčší?"_cp,
                      "Afrika"_cp,          "Ázia"_cp,                "Antarktída"_cp,       "Severná Amerika"_cp),
         Version('B', "Ktory kontinent je najvacsi?"_cp,
                      "Afrika"_cp,          "Azia"_cp,                "Antarktida"_cp,       "Severna Amerika"_cp)},
        {Version('C', "V ktorom športe sa hrá o Stanleyho pohár?"_cp,
                      "Futbal"_cp,          "Basketbal"_cp,           "Ľadový hokej"_cp,     "Bejzbal"_cp),
         Version('C', "V ktorom sporte sa hra o Stanleyho pohar?"_cp,
                      "Futbal"_cp,          "Basketbal"_cp,           "Ladovy hokej"_cp,     "Bejzbal"_cp)}
    }},
    // Level 5
    {{
        {Version('B', "Kto napísal hru Rómeo a Júlia?"_cp,
                      "Charles Dickens"_cp, "William Shakespeare"_cp, "Oscar Wilde"_cp,      "Johann W. Goethe"_cp),
         Version('B', "Kto napisal hru Romeo a Julia?"_cp,
                      "Charles Dickens"_cp, "William Shakespeare"_cp, "Oscar Wilde"_cp,      "Johann W. Goethe"_cp)},
        {Version('C', "Ktorý chemický prvok má značku Fe?"_cp,
                      "Fluór"_cp,           "Fosfor"_cp,              "Železo"_cp,           "Francium"_cp),
         Version('C', "Ktory chemicky prvok ma znacku Fe?"_cp,
                      "Fluor"_cp,           "Fosfor"_cp,              "Zelezo"_cp,           "Francium"_cp)},
        {Version('A', "V ktorom roku vznikla samostatná Slovenská republika?"_cp,
                      "1993"_cp,            "1989"_cp,                "1991"_cp,             "1995"_cp),
         Version('A', "V ktorom roku vznikla samostatna Slovenska republika?"_cp,
                      "1993"_cp,            "1989"_cp,                "1991"_cp,             "1995"_cp)},
        {Version('D', "Ktorý štát nesusedí so Slovenskom?"_cp,
                      "Poľsko"_cp,          "Maďarsko"_cp,            "Ukrajina"_cp,         "Nemecko"_cp),
         Version('D', "Ktory stat nesusedi so Slovenskom?"_cp,
                      "Polsko"_cp,          "Madarsko"_cp,            "Ukrajina"_cp,         "Nemecko"_cp)},
        {Version('A', "Akým slovným druhom je slovo rýchlo?"_cp,
                      "Príslovka"_cp,       "Prídavné meno"_cp,       "Sloveso"_cp,          "Podstatné meno"_cp),
         Version('A', "Akym slovnym druhom je slovo rychlo?"_cp,
                      "Prislovka"_cp,       "Pridavne meno"_cp,       "Sloveso"_cp,          "Podstatne meno"_cp)}
    }},
    // Level 6
    {{
        {Version('B', "Ktorý orgán v tele tvorí inzulín?"_cp,
                      "Pečeň"_cp,           "Podžalúdková žľaza"_cp,  "Obličky"_cp,          "Štítna žľaza"_cp),
         Version('B', "Ktory organ v tele tvori inzulin?"_cp,
                      "Pecen"_cp,           "Podzaludkova zlaza"_cp,  "Oblicky"_cp,          "Stitna zlaza"_cp)},
        {Version('D', "Ako sa volá najvyšší vrch Slovenska?"_cp,
                      "Kriváň"_cp,          "Lomnický štít"_cp,       "Rysy"_cp,             "Gerlachovský štít"_cp),
         Version('D', "Ako sa vola najvyssi vrch Slovenska?"_cp,
                      "Krivan"_cp,          "Lomnicky stit"_cp,       "Rysy"_cp,             "Gerlachovsky stit"_cp)},
        {Version('C', "V ktorom roku sa začala druhá svetová vojna?"_cp,
                      "1914"_cp,            "1938"_cp,                "1939"_cp,             "1941"_cp),
         Version('C', "V ktorom roku sa zacala druha svetova vojna?"_cp,
                      "1914"_cp,            "1938"_cp,                "1939"_cp,             "1941"_cp)},
        {Version('A', "Ktorá rieka je najdlhšia v Európe?"_cp,
                      "Volga"_cp,           "Dunaj"_cp,               "Dneper"_cp,           "Rýn"_cp),
         Version('A', "Ktora rieka je najdlhsia v Europe?"_cp,
                      "Volga"_cp,           "Dunaj"_cp,               "Dneper"_cp,           "Ryn"_cp)},
        {Version('B', "Na akom povrchu sa hrá turnaj vo Wimbledone?"_cp,
                      "Antuka"_cp,          "Tráva"_cp,               "Betón"_cp,            "Koberec"_cp),
         Version('B', "Na akom povrchu sa hra turnaj vo Wimbledone?"_cp,
                      "Antuka"_cp,          "Trava"_cp,               "Beton"_cp,            "Koberec"_cp)}
    }},
    // Level 7
    {{
        {Version('C', "Ktorý kov je pri izbovej teplote kvapalný?"_cp,
                      "Olovo"_cp,           "Cín"_cp,                 "Ortuť"_cp,            "Horčík"_cp),
         Version('C', "Ktory kov je pri izbovej teplote kvapalny?"_cp,
                      "Olovo"_cp,           "Cin"_cp,                 "Ortut"_cp,            "Horcik"_cp)},
        {Version('D', "Kto je autorom románu Don Quijote?"_cp,
                      "Dante Alighieri"_cp, "Lope de Vega"_cp,        "Victor Hugo"_cp,      "Miguel de Cervantes"_cp),
         Version('D', "Kto je autorom romanu Don Quijote?"_cp,
                      "Dante Alighieri"_cp, "Lope de Vega"_cp,        "Victor Hugo"_cp,      "Miguel de Cervantes"_cp)},
        {Version('A', "Hlavným mestom ktorého štátu je Canberra?"_cp,
                      "Austrália"_cp,       "Nový Zéland"_cp,         "Kanada"_cp,           "Papua-Nová Guinea"_cp),
         Version('A', "Hlavnym mestom ktoreho statu je Canberra?"_cp,
                      "Australia"_cp,       "Novy Zeland"_cp,         "Kanada"_cp,           "Papua-Nova Guinea"_cp)},
        {Version('B', "Kto bol prvým prezidentom Československa?"_cp,
                      "Edvard Beneš"_cp,    "T. G. Masaryk"_cp,       "Emil Hácha"_cp,       "Milan R. Štefánik"_cp),
         Version('B', "Kto bol prvym prezidentom Ceskoslovenska?"_cp,
                      "Edvard Benes"_cp,    "T. G. Masaryk"_cp,       "Emil Hacha"_cp,       "Milan R. Stefanik"_cp)},
        {Version('A', "Ktorý vták je najrýchlejší v strmhlavom lete?"_cp,
                      "Sokol sťahovavý"_cp, "Orol skalný"_cp,         "Jastrab veľký"_cp,    "Dážďovník obyčajný"_cp),
         Version('A', "Ktory vtak je najrychlejsi v strmhlavom lete?"_cp,
                      "Sokol stahovavy"_cp, "Orol skalny"_cp,         "Jastrab velky"_cp,    "Dazdovnik obycajny"_cp)}
    }},
    // Level 8
    {{
        {Version('D', "Koľko kostí má kostra dospelého človeka?"_cp,
                      "196"_cp,             "226"_cp,                 "256"_cp,              "206"_cp),
         Version('D', "Kolko kosti ma kostra dospeleho cloveka?"_cp,
                      "196"_cp,             "226"_cp,                 "256"_cp,              "206"_cp)},
        {Version('C', "Ktorý je najväčší ostrov na svete?"_cp,
                      "Madagaskar"_cp,      "Borneo"_cp,              "Grónsko"_cp,          "Nová Guinea"_cp),
         Version('C', "Ktory je najvacsi ostrov na svete?"_cp,
                      "Madagaskar"_cp,      "Borneo"_cp,              "Gronsko"_cp,          "Nova Guinea"_cp)},
        {Version('A', "V ktorom roku prvýkrát pristál človek na Mesiaci?"_cp,
                      "1969"_cp,            "1961"_cp,                "1965"_cp,             "1972"_cp),
         Version('A', "V ktorom roku prvykrat pristal clovek na Mesiaci?"_cp,
                      "1969"_cp,            "1961"_cp,                "1965"_cp,             "1972"_cp)},
        {Version('B', "Kto stál na čele kodifikácie slovenčiny v roku 1843?"_cp,
                      "Anton Bernolák"_cp,  "Ľudovít Štúr"_cp,        "Ján Kollár"_cp,       "Pavol J. Šafárik"_cp),
         Version('B', "Kto stal na cele kodifikacie slovenciny v roku 1843?"_cp,
                      "Anton Bernolak"_cp,  "Ludovit Stur"_cp,        "Jan Kollar"_cp,       "Pavol J. Safarik"_cp)},
        {Version('D', "Aká dlhá je maratónska trať?"_cp,
                      "40,235 km"_cp,       "41,295 km"_cp,           "43,125 km"_cp,        "42,195 km"_cp),
         Version('D', "Aka dlha je maratonska trat?"_cp,
                      "40,235 km"_cp,       "41,295 km"_cp,           "43,125 km"_cp,        "42,195 km"_cp)}
    }},
    // Level 9
    {{
        {Version('C', "Koľko sŕdc má chobotnica?"_cp,
                      "1"_cp,               "2"_cp,                   "3"_cp,                "4"_cp),
         Version('C', "Kolko srdc ma chobotnica?"_cp,
                      "1"_cp,               "2"_cp,                   "3"_cp,                "4"_cp)},
        {Version('A', "Kto zložil operu Čarovná flauta?"_cp,
                      "W. A. Mozart"_cp,    "L. van Beethoven"_cp,    "Giuseppe Verdi"_cp,   "Richard Wagner"_cp),
         Version('A', "Kto zlozil operu Carovna flauta?"_cp,
                      "W. A. Mozart"_cp,    "L. van Beethoven"_cp,    "Giuseppe Verdi"_cp,   "Richard Wagner"_cp)},
        {Version('D', "Čo znamená latinské slovné spojenie carpe diem?"_cp,
                      "Pamätaj na smrť"_cp, "Deň za dňom"_cp,         "Šťastný deň"_cp,      "Využi deň"_cp),
         Version('D', "Co znamena latinske slovne spojenie carpe diem?"_cp,
                      "Pamataj na smrt"_cp, "Den za dnom"_cp,         "Stastny den"_cp,      "Vyuzi den"_cp)},
        {Version('B', "Koľko percent Zeme pokrýva more?"_cp,
                      "60%"_cp,             "71%"_cp,                 "75%"_cp,              "80%"_cp),
         Version('B', "Kolko percent Zeme pokryva more?"_cp,
                      "60%"_cp,             "71%"_cp,                 "75%"_cp,              "80%"_cp)},
        {Version('C', "V ktorom roku sa odohrala bitka pri Slavkove?"_cp,
                      "1799"_cp,            "1812"_cp,                "1805"_cp,             "1815"_cp),
         Version('C', "V ktorom roku sa odohrala bitka pri Slavkove?"_cp,
                      "1799"_cp,            "1812"_cp,                "1805"_cp,             "1815"_cp)}
    }},
    // Level 10
    {{
        {Version('A', "Akou rýchlosťou sa približne šíri svetlo vo vákuu?"_cp,
                      "300 000 km/s"_cp,    "30 000 km/s"_cp,         "3 000 km/s"_cp,       "3 000 000 km/s"_cp),
         Version('A', "Akou rychlostou sa priblizne siri svetlo vo vakuu?"_cp,
                      "300 000 km/s"_cp,    "30 000 km/s"_cp,         "3 000 km/s"_cp,       "3 000 000 km/s"_cp)},
        {Version('D', "V ktorom roku prišli Cyril a Metod na Veľkú Moravu?"_cp,
                      "833"_cp,             "907"_cp,                 "885"_cp,              "863"_cp),
         Version('D', "V ktorom roku prisli Cyril a Metod na Velku Moravu?"_cp,
                      "833"_cp,             "907"_cp,                 "885"_cp,              "863"_cp)},
        {Version('B', "Ktorý vrch je najvyšší v Alpách?"_cp,
                      "Matterhorn"_cp,      "Mont Blanc"_cp,          "Monte Rosa"_cp,       "Grossglockner"_cp),
         Version('B', "Ktory vrch je najvyssi v Alpach?"_cp,
                      "Matterhorn"_cp,      "Mont Blanc"_cp,          "Monte Rosa"_cp,       "Grossglockner"_cp)},
        {Version('C', "V hre ktorého autora sa prvýkrát objavilo slovo robot?"_cp,
                      "Stanisław Lem"_cp,   "Isaac Asimov"_cp,        "Karel Čapek"_cp,      "H. G. Wells"_cp),
         Version('C', "V hre ktoreho autora sa prvykrat objavilo slovo robot?"_cp,
                      "Stanislaw Lem"_cp,   "Isaac Asimov"_cp,        "Karel Capek"_cp,      "H. G. Wells"_cp)},
        {Version('D', "Kto získal prvé zlato na OH pre samostatné Slovensko?"_cp,
                      "Elena Kaliská"_cp,   "Jozef Gönci"_cp,         "Anton Tkáč"_cp,       "Michal Martikán"_cp),
         Version('D', "Kto ziskal prve zlato na OH pre samostatne Slovensko?"_cp,
                      "Elena Kaliska"_cp,   "Jozef Gonci"_cp,         "Anton Tkac"_cp,       "Michal Martikan"_cp)}
    }},
    // Level 11
    {{
        {Version('C', "Ktorý z týchto cicavcov kladie vajcia?"_cp,
                      "Klokan"_cp,          "Koala"_cp,               "Vtákopysk"_cp,        "Vombat"_cp),
         Version('C', "Ktory z tychto cicavcov kladie vajcia?"_cp,
                      "Klokan"_cp,          "Koala"_cp,               "Vtakopysk"_cp,        "Vombat"_cp)},
        {Version('A', "Koľko mesiacov má planéta Mars."_cp,
                      "2"_cp,               "3"_cp,                   "5"_cp,                "10"_cp),
         Version('A', "Kolko mesiacov ma planeta Mars."_cp,
                      "2"_cp,               "3"_cp,                   "5"_cp,                "10"_cp)},
        {Version('B', "Ktorá rieka na svete má najväčší prietok?"_cp,
                      "Níl"_cp,             "Amazonka"_cp,            "Kongo"_cp,            "Mississippi"_cp),
         Version('B', "Ktora rieka na svete ma najvacsi prietok?"_cp,
                      "Nil"_cp,             "Amazonka"_cp,            "Kongo"_cp,            "Mississippi"_cp)},
        {Version('D', "V ktorom roku dobyli Osmani Konštantínopol?"_cp,
                      "1389"_cp,            "1492"_cp,                "1517"_cp,             "1453"_cp),
         Version('D', "V ktorom roku dobyli Osmani Konstantinopol?"_cp,
                      "1389"_cp,            "1492"_cp,                "1517"_cp,             "1453"_cp)},
        {Version('B', "Kto zložil cyklus symfonických básní Má vlast?"_cp,
                      "Antonín Dvořák"_cp,  "Bedřich Smetana"_cp,     "Leoš Janáček"_cp,     "Bohuslav Martinů"_cp),
         Version('B', "Kto zlozil cyklus symfonickych basni Ma vlast?"_cp,
                      "Antonin Dvorak"_cp,  "Bedrich Smetana"_cp,     "Leos Janacek"_cp,     "Bohuslav Martinu"_cp)}
    }},
    // Level 12
    {{
        {Version('D', "Ktorú krvnú skupinu má univerzálny darca?"_cp,
                      "A Rh+"_cp,           "AB Rh+"_cp,              "B Rh-"_cp,            "0 Rh-"_cp),
         Version('D', "Ktoru krvnu skupinu ma univerzalny darca?"_cp,
                      "A Rh+"_cp,           "AB Rh+"_cp,              "B Rh-"_cp,            "0 Rh-"_cp)},
        {Version('A', "V ktorej krajine sa nachádza Angelov vodopád?"_cp,
                      "Venezuela"_cp,       "Brazília"_cp,            "Kolumbia"_cp,         "Peru"_cp),
         Version('A', "V ktorej krajine sa nachadza Angelov vodopad?"_cp,
                      "Venezuela"_cp,       "Brazilia"_cp,            "Kolumbia"_cp,         "Peru"_cp)},
        {Version('C', "Kedy porazili Turci uhorské vojsko pri Moháči?"_cp,
                      "1456"_cp,            "1514"_cp,                "1526"_cp,             "1541"_cp),
         Version('C', "Kedy porazili Turci uhorske vojsko pri Mohaci?"_cp,
                      "1456"_cp,            "1514"_cp,                "1526"_cp,             "1541"_cp)},
        {Version('B', "Ktorý maliar je autorom obrazu Guernica?"_cp,
                      "Salvador Dalí"_cp,   "Pablo Picasso"_cp,       "Joan Miró"_cp,        "Francisco Goya"_cp),
         Version('B', "Ktory maliar je autorom obrazu Guernica?"_cp,
                      "Salvador Dali"_cp,   "Pablo Picasso"_cp,       "Joan Miro"_cp,        "Francisco Goya"_cp)},
        {Version('A', "V ktorom meste sa konali prvé zimné olympijské hry?"_cp,
                      "Chamonix"_cp,        "St. Moritz"_cp,          "Lake Placid"_cp,      "Innsbruck"_cp),
         Version('A', "V ktorom meste sa konali prve zimne olympijske hry?"_cp,
                      "Chamonix"_cp,        "St. Moritz"_cp,          "Lake Placid"_cp,      "Innsbruck"_cp)}
    }},
    // Level 13
    {{
        {Version('B', "Ktorý kov má najvyššiu teplotu topenia?"_cp,
                      "Titán"_cp,           "Volfrám"_cp,             "Platina"_cp,          "Osmium"_cp),
         Version('B', "Ktory kov ma najvyssiu teplotu topenia?"_cp,
                      "Titan"_cp,           "Volfram"_cp,             "Platina"_cp,          "Osmium"_cp)},
        {Version('D', "V ktorom štáte leží mesto Ushuaia?"_cp,
                      "Chile"_cp,           "Nový Zéland"_cp,         "Uruguaj"_cp,          "Argentína"_cp),
         Version('D', "V ktorom state lezi mesto Ushuaia?"_cp,
                      "Chile"_cp,           "Novy Zeland"_cp,         "Uruguaj"_cp,          "Argentina"_cp)},
        {Version('A', "Kto bol posledným rakúskym cisárom?"_cp,
                      "Karol I."_cp,        "František Jozef I."_cp,  "Ferdinand I."_cp,     "Jozef II."_cp),
         Version('A', "Kto bol poslednym rakuskym cisarom?"_cp,
                      "Karol I."_cp,        "Frantisek Jozef I."_cp,  "Ferdinand I."_cp,     "Jozef II."_cp)},
        {Version('C', "Kto je autorom básnickej skladby Marína?"_cp,
                      "Ján Botto"_cp,       "Samo Chalupka"_cp,       "Andrej Sládkovič"_cp, "Janko Kráľ"_cp),
         Version('C', "Kto je autorom basnickej skladby Marina?"_cp,
                      "Jan Botto"_cp,       "Samo Chalupka"_cp,       "Andrej Sladkovic"_cp, "Janko Kral"_cp)},
        {Version('D', "Kto vyhral krasokorčuľovanie mužov na ZOH 1972?"_cp,
                      "Karol Divín"_cp,     "Jozef Sabovčík"_cp,      "Tomáš Verner"_cp,     "Ondrej Nepela"_cp),
         Version('D', "Kto vyhral krasokorculovanie muzov na ZOH 1972?"_cp,
                      "Karol Divin"_cp,     "Jozef Sabovcik"_cp,      "Tomas Verner"_cp,     "Ondrej Nepela"_cp)}
    }},
    // Level 14
    {{
        {Version('C', "Ktorý fyzik objavil neutrón?"_cp,
                      "Niels Bohr"_cp,      "Ernest Rutherford"_cp,   "James Chadwick"_cp,   "Enrico Fermi"_cp),
         Version('C', "Ktory fyzik objavil neutron?"_cp,
                      "Niels Bohr"_cp,      "Ernest Rutherford"_cp,   "James Chadwick"_cp,   "Enrico Fermi"_cp)},
        {Version('B', "Ktorý africký štát má najväčšiu rozlohu?"_cp,
                      "Sudán"_cp,           "Alžírsko"_cp,            "Líbya"_cp,            "DR Kongo"_cp),
         Version('B', "Ktory africky stat ma najvacsiu rozlohu?"_cp,
                      "Sudan"_cp,           "Alzirsko"_cp,            "Libya"_cp,            "DR Kongo"_cp)},
        {Version('D', "Ktoré mesto bolo v r. 1536-1783 hlavným mestom Uhorska?"_cp,
                      "Budín"_cp,           "Stoličný Belehrad"_cp,   "Ostrihom"_cp,         "Bratislava"_cp),
         Version('D', "Ktore mesto bolo v r. 1536-1783 hlavnym mestom Uhorska?"_cp,
                      "Budin"_cp,           "Stolicny Belehrad"_cp,   "Ostrihom"_cp,         "Bratislava"_cp)},
        {Version('A', "Ktorý skladateľ napísal operu Krútňava?"_cp,
                      "Eugen Suchoň"_cp,    "Ján Cikker"_cp,          "Alexander Moyzes"_cp, "Ján L. Bella"_cp),
         Version('A', "Ktory skladatel napisal operu Krutnava?"_cp,
                      "Eugen Suchon"_cp,    "Jan Cikker"_cp,          "Alexander Moyzes"_cp, "Jan L. Bella"_cp)},
        {Version('C', "Ktorý štát vyhral prvé majstrovstvá sveta vo futbale?"_cp,
                      "Brazília"_cp,        "Argentína"_cp,           "Uruguaj"_cp,          "Taliansko"_cp),
         Version('C', "Ktory stat vyhral prve majstrovstva sveta vo futbale?"_cp,
                      "Brazilia"_cp,        "Argentina"_cp,           "Uruguaj"_cp,          "Taliansko"_cp)}
    }},
    // Level 15
    {{
        {Version('D', "Ktorý prvok je v zemskej kôre najrozšírenejší?"_cp,
                      "Kremík"_cp,          "Hliník"_cp,              "Železo"_cp,           "Kyslík"_cp),
         Version('D', "Ktory prvok je v zemskej kore najrozsirenejsi?"_cp,
                      "Kremik"_cp,          "Hlinik"_cp,              "Zelezo"_cp,           "Kyslik"_cp)},
        {Version('B', "Ktorý štát je úplne obklopený územím JAR?"_cp,
                      "Eswatini"_cp,        "Lesotho"_cp,             "Botswana"_cp,         "Namíbia"_cp),
         Version('B', "Ktory stat je uplne obklopeny uzemim JAR?"_cp,
                      "Eswatini"_cp,        "Lesotho"_cp,             "Botswana"_cp,         "Namibia"_cp)},
        {Version('C', "V ktorom roku bola spustená 1. elektráreň?"_cp,
                      "1920"_cp,            "1870"_cp,                "1880"_cp,             "1930"_cp),
         Version('C', "V ktorom roku bola spustena 1. elektraren?"_cp,
                      "1920"_cp,            "1870"_cp,                "1880"_cp,             "1930"_cp)},
        {Version('A', "Kto napísal prvý slovenský román?"_cp,
                      "Jozef I. Bajza"_cp,  "Anton Bernolák"_cp,      "Juraj Fándly"_cp,     "Ján Hollý"_cp),
         Version('A', "Kto napisal prvy slovensky roman?"_cp,
                      "Jozef I. Bajza"_cp,  "Anton Bernolak"_cp,      "Juraj Fandly"_cp,     "Jan Holly"_cp)},
        {Version('D', "V ktorom roku sa konal prvý ročník Tour de France?"_cp,
                      "1896"_cp,            "1921"_cp,                "1911"_cp,             "1903"_cp),
         Version('D', "V ktorom roku sa konal prvy rocnik Tour de France?"_cp,
                      "1896"_cp,            "1921"_cp,                "1911"_cp,             "1903"_cp)}
    }},
}};
// clang-format on

const BankEntry& BuiltinBankEntry(int level, int entry) {
    const int levelIndex = std::clamp(level, 1, kLevelCount) - 1;
    const int entryIndex = std::clamp(entry, 1, kBankEntriesPerLevel) - 1;
    return BuiltinBank[static_cast<std::size_t>(levelIndex)][static_cast<std::size_t>(entryIndex)];
}

}  // namespace kvizomat
