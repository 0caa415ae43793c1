// The built-in question bank as data: the screen limits of every text, a
// correct letter that names a real option, two versions that agree, plain
// texts without accented letters, the entries the game has always shipped
// with, and correct answers that a player cannot guess by favouring a letter.
#include "game/question_bank.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace kvizomat {
namespace {

// Every text of a version with its screen limit, in the order A to D after
// the question. The limits are spelled out: taken from the game's own
// constants, a wrong constant would pass.
struct Field {
    const char* name;
    std::string_view text;
    std::size_t maxBytes;
};

std::array<Field, 5> FieldsOf(const BankVersion& version) {
    return {{
        {"question", version.question, 55},
        {"A", version.optionA, 16},
        {"B", version.optionB, 20},
        {"C", version.optionC, 16},
        {"D", version.optionD, 20},
    }};
}

std::array<std::string_view, 4> OptionsOf(const BankVersion& version) {
    return {version.optionA, version.optionB, version.optionC, version.optionD};
}

// Calls body(level, entry, versionName, version) for both versions of all
// 75 entries, reached through the same accessor the game uses.
template <typename Body>
void ForEachVersion(Body body) {
    for (int level = 1; level <= kLevelCount; ++level) {
        for (int entry = 1; entry <= kBankEntriesPerLevel; ++entry) {
            const BankEntry& bankEntry = BuiltinBankEntry(level, entry);
            body(level, entry, "diacritics", bankEntry.withDiacritics);
            body(level, entry, "plain", bankEntry.plain);
        }
    }
}

TEST(QuestionBank, EveryTextFitsItsPlaceOnTheScreen) {
    ForEachVersion([](int level, int entry, const char* versionName, const BankVersion& version) {
        for (const Field& field : FieldsOf(version)) {
            EXPECT_FALSE(field.text.empty())
                << "level=" << level << " entry=" << entry << " " << versionName << " " << field.name;
            EXPECT_LE(field.text.size(), field.maxBytes)
                << "level=" << level << " entry=" << entry << " " << versionName << " " << field.name << " text=\""
                << field.text << "\"";
            // A control byte would move the cursor or beep in the middle of a question.
            for (const char byte : field.text) {
                EXPECT_GE(static_cast<unsigned char>(byte), 32)
                    << "level=" << level << " entry=" << entry << " " << versionName << " " << field.name;
            }
            EXPECT_NE(field.text.front(), ' ')
                << "level=" << level << " entry=" << entry << " " << versionName << " " << field.name;
            EXPECT_NE(field.text.back(), ' ')
                << "level=" << level << " entry=" << entry << " " << versionName << " " << field.name;
        }
    });
}

TEST(QuestionBank, CorrectLetterNamesAnOptionAndTheRevealIsItsText) {
    ForEachVersion([](int level, int entry, const char* versionName, const BankVersion& version) {
        const auto options = OptionsOf(version);
        const int index = version.correctLetter - 'A';
        ASSERT_TRUE(index >= 0 && index < 4)
            << "level=" << level << " entry=" << entry << " " << versionName << " letter=" << version.correctLetter;
        EXPECT_EQ(version.reveal, options[static_cast<std::size_t>(index)])
            << "level=" << level << " entry=" << entry << " " << versionName << " letter=" << version.correctLetter;
    });
}

// The game finds the correct letter by comparing texts, and equal texts
// would make the last of them win; four different texts keep that honest.
TEST(QuestionBank, TheFourOptionsDiffer) {
    ForEachVersion([](int level, int entry, const char* versionName, const BankVersion& version) {
        const auto options = OptionsOf(version);
        const std::set<std::string_view> distinct(options.begin(), options.end());
        EXPECT_EQ(distinct.size(), 4u) << "level=" << level << " entry=" << entry << " " << versionName;
    });
}

TEST(QuestionBank, BothVersionsNameTheSameCorrectLetter) {
    for (int level = 1; level <= kLevelCount; ++level) {
        for (int entry = 1; entry <= kBankEntriesPerLevel; ++entry) {
            const BankEntry& bankEntry = BuiltinBankEntry(level, entry);
            EXPECT_EQ(bankEntry.withDiacritics.correctLetter, bankEntry.plain.correctLetter)
                << "level=" << level << " entry=" << entry;
        }
    }
}

// The CP852 codes of letters with a diacritic and the letter a Slovak writes
// for each without diacritics, spelled out here rather than taken from the
// code page table the literals use.
struct AccentedLetter {
    unsigned char code;
    char plain;
};

constexpr std::array<AccentedLetter, 80> kAccentedLetters = {{
    {0x80, 'C'}, {0x81, 'u'}, {0x82, 'e'}, {0x83, 'a'},  // Ç ü é â
    {0x84, 'a'}, {0x85, 'u'}, {0x86, 'c'}, {0x87, 'c'},  // ä ů ć ç
    {0x88, 'l'}, {0x89, 'e'}, {0x8A, 'O'}, {0x8B, 'o'},  // ł ë Ő ő
    {0x8C, 'i'}, {0x8D, 'Z'}, {0x8E, 'A'}, {0x8F, 'C'},  // î Ź Ä Ć
    {0x90, 'E'}, {0x91, 'L'}, {0x92, 'l'}, {0x93, 'o'},  // É Ĺ ĺ ô
    {0x94, 'o'}, {0x95, 'L'}, {0x96, 'l'}, {0x97, 'S'},  // ö Ľ ľ Ś
    {0x98, 's'}, {0x99, 'O'}, {0x9A, 'U'}, {0x9B, 'T'},  // ś Ö Ü Ť
    {0x9C, 't'}, {0x9D, 'L'}, {0x9F, 'c'}, {0xA0, 'a'},  // ť Ł č á
    {0xA1, 'i'}, {0xA2, 'o'}, {0xA3, 'u'}, {0xA4, 'A'},  // í ó ú Ą
    {0xA5, 'a'}, {0xA6, 'Z'}, {0xA7, 'z'}, {0xA8, 'E'},  // ą Ž ž Ę
    {0xA9, 'e'}, {0xAB, 'z'}, {0xAC, 'C'}, {0xAD, 's'},  // ę ź Č ş
    {0xB5, 'A'}, {0xB6, 'A'}, {0xB7, 'E'}, {0xB8, 'S'},  // Á Â Ě Ş
    {0xBD, 'Z'}, {0xBE, 'z'}, {0xC6, 'A'}, {0xC7, 'a'},  // Ż ż Ă ă
    {0xD0, 'd'}, {0xD1, 'D'}, {0xD2, 'D'}, {0xD3, 'E'},  // đ Đ Ď Ë
    {0xD4, 'd'}, {0xD5, 'N'}, {0xD6, 'I'}, {0xD7, 'I'},  // ď Ň Í Î
    {0xD8, 'e'}, {0xDD, 'T'}, {0xDE, 'U'}, {0xE0, 'O'},  // ě Ţ Ů Ó
    {0xE2, 'O'}, {0xE3, 'N'}, {0xE4, 'n'}, {0xE5, 'n'},  // Ô Ń ń ň
    {0xE6, 'S'}, {0xE7, 's'}, {0xE8, 'R'}, {0xE9, 'U'},  // Š š Ŕ Ú
    {0xEA, 'r'}, {0xEB, 'U'}, {0xEC, 'y'}, {0xED, 'Y'},  // ŕ Ű ý Ý
    {0xEE, 't'}, {0xFB, 'u'}, {0xFC, 'R'}, {0xFD, 'r'},  // ţ ű Ř ř
}};

bool IsAccentedLetter(unsigned char code) {
    for (const AccentedLetter& accented : kAccentedLetters) {
        if (code == accented.code) {
            return true;
        }
    }
    return false;
}

// The text with every accented letter replaced by its plain letter; other
// bytes, "°" among them, stay as they are.
std::string WithoutDiacritics(std::string_view text) {
    std::string plain(text);
    for (char& byte : plain) {
        for (const AccentedLetter& accented : kAccentedLetters) {
            if (static_cast<unsigned char>(byte) == accented.code) {
                byte = accented.plain;
            }
        }
    }
    return plain;
}

TEST(QuestionBank, PlainVersionHasNoAccentedLetters) {
    for (int level = 1; level <= kLevelCount; ++level) {
        for (int entry = 1; entry <= kBankEntriesPerLevel; ++entry) {
            for (const Field& field : FieldsOf(BuiltinBankEntry(level, entry).plain)) {
                for (std::size_t i = 0; i < field.text.size(); ++i) {
                    const auto code = static_cast<unsigned char>(field.text[i]);
                    EXPECT_FALSE(IsAccentedLetter(code)) << "level=" << level << " entry=" << entry << " " << field.name
                                                         << " byte " << i << " code=" << static_cast<int>(code);
                }
            }
        }
    }
}

// Every plain text of this bank is its diacritic text without the accents,
// so a question or option edited in one version and forgotten in the other
// shows up here, even when both versions still look well formed alone.
TEST(QuestionBank, PlainVersionIsTheDiacriticVersionWithoutAccents) {
    for (int level = 1; level <= kLevelCount; ++level) {
        for (int entry = 1; entry <= kBankEntriesPerLevel; ++entry) {
            const BankEntry& bankEntry = BuiltinBankEntry(level, entry);
            const auto withDiacritics = FieldsOf(bankEntry.withDiacritics);
            const auto plain = FieldsOf(bankEntry.plain);
            for (std::size_t i = 0; i < plain.size(); ++i) {
                EXPECT_EQ(plain[i].text, WithoutDiacritics(withDiacritics[i].text))
                    << "level=" << level << " entry=" << entry << " " << plain[i].name;
            }
        }
    }
}

// The diacritic versions must really carry their accents in CP852: a text
// saved or converted wrongly would show as ASCII look-alikes or as UTF-8
// byte pairs, and both would still pass the limits above.
TEST(QuestionBank, DiacriticVersionCarriesAccentsAsSingleBytes) {
    int questionsWithAccents = 0;
    for (int level = 1; level <= kLevelCount; ++level) {
        for (int entry = 1; entry <= kBankEntriesPerLevel; ++entry) {
            const std::string_view question = BuiltinBankEntry(level, entry).withDiacritics.question;
            bool accented = false;
            for (const char byte : question) {
                accented = accented || IsAccentedLetter(static_cast<unsigned char>(byte));
            }
            questionsWithAccents += accented ? 1 : 0;
        }
    }
    // Nearly every Slovak sentence has an accented letter; a handful without one is natural.
    EXPECT_GE(questionsWithAccents, 65);
}

// The entries the game has always shipped with stand at their places
// exactly, quirks included (the full stop of the Mars question, the
// unsorted years of the power-station question). The accented bytes are
// written as CP852 codes: ľ 0x96, á 0xA0, í 0xA1, č 0x9F, ý 0xEC, é 0x82,
// ň 0xE5, ° 0xF8.
struct ListedCase {
    int level;
    int entry;
    std::string_view question;
    std::string_view plainQuestion;
    std::array<std::string_view, 4> options;  // the same in both versions
    char correctLetter;
};

const ListedCase kListedCases[] = {
    {1, 1, "Ko\x96ko str\xA0n m\xA0 trojuholn\xA1k?", "Kolko stran ma trojuholnik?", {"2", "3", "4", "5"}, 'B'},
    {4,
     1,
     "Ak\xA0 je telesn\xA0 teplota u \x9Floveka?",
     "Aka je telesna teplota u cloveka?",
     {"30\xF8"
      "C",
      "34\xF8"
      "C",
      "37\xF8"
      "C",
      "40\xF8"
      "C"},
     'C'},
    {9,
     4,
     "Ko\x96ko percent Zeme pokr\xECva more?",
     "Kolko percent Zeme pokryva more?",
     {"60%", "71%", "75%", "80%"},
     'B'},
    {11, 2, "Ko\x96ko mesiacov m\xA0 plan\x82ta Mars.", "Kolko mesiacov ma planeta Mars.", {"2", "3", "5", "10"}, 'A'},
    {15,
     3,
     "V ktorom roku bola spusten\xA0 1. elektr\xA0re\xE5?",
     "V ktorom roku bola spustena 1. elektraren?",
     {"1920", "1870", "1880", "1930"},
     'C'},
};

TEST(QuestionBank, ListedEntriesStandExactlyAtTheirPlaces) {
    for (const ListedCase& c : kListedCases) {
        const BankEntry& bankEntry = BuiltinBankEntry(c.level, c.entry);
        const std::map<std::string, const BankVersion*> versions = {{"diacritics", &bankEntry.withDiacritics},
                                                                    {"plain", &bankEntry.plain}};
        EXPECT_EQ(bankEntry.withDiacritics.question, c.question) << "level=" << c.level << " entry=" << c.entry;
        EXPECT_EQ(bankEntry.plain.question, c.plainQuestion) << "level=" << c.level << " entry=" << c.entry;
        for (const auto& [versionName, version] : versions) {
            EXPECT_EQ(OptionsOf(*version), c.options)
                << "level=" << c.level << " entry=" << c.entry << " " << versionName;
            EXPECT_EQ(version->correctLetter, c.correctLetter)
                << "level=" << c.level << " entry=" << c.entry << " " << versionName;
            EXPECT_EQ(version->reveal, c.options[static_cast<std::size_t>(c.correctLetter - 'A')])
                << "level=" << c.level << " entry=" << c.entry << " " << versionName;
        }
    }
}

// Within each third of the game (levels 1-5, 6-10, 11-15, 25 questions) every
// letter is right about a quarter of the time, so a player who always
// answers the same letter gains nothing.
TEST(QuestionBank, CorrectLettersAreSpreadWithinEveryFiveLevels) {
    for (int firstLevel = 1; firstLevel <= kLevelCount; firstLevel += 5) {
        std::map<char, int> count;
        for (int level = firstLevel; level < firstLevel + 5; ++level) {
            for (int entry = 1; entry <= kBankEntriesPerLevel; ++entry) {
                ++count[BuiltinBankEntry(level, entry).withDiacritics.correctLetter];
            }
        }
        for (const char letter : {'A', 'B', 'C', 'D'}) {
            EXPECT_GE(count[letter], 5) << "levels " << firstLevel << "-" << firstLevel + 4 << " letter=" << letter;
            EXPECT_LE(count[letter], 8) << "levels " << firstLevel << "-" << firstLevel + 4 << " letter=" << letter;
        }
    }
}

// The same question twice would make the bank smaller than it looks, and a
// copied entry is the likeliest slip when the table is edited.
TEST(QuestionBank, NoQuestionIsAskedTwice) {
    std::map<std::string_view, std::string> seen;
    for (int level = 1; level <= kLevelCount; ++level) {
        for (int entry = 1; entry <= kBankEntriesPerLevel; ++entry) {
            const std::string place = std::to_string(level) + "/" + std::to_string(entry);
            const auto [where, inserted] = seen.emplace(BuiltinBankEntry(level, entry).withDiacritics.question, place);
            EXPECT_TRUE(inserted) << "level/entry=" << place << " repeats " << where->second;
        }
    }
}

TEST(QuestionBank, EntryAccessorMatchesTheTableAndClampsStrayNumbers) {
    struct Case {
        int level;
        int entry;
        std::size_t levelIndex;
        std::size_t entryIndex;
    };
    const Case cases[] = {
        {1, 1, 0, 0},   {15, 5, 14, 4}, {9, 4, 8, 3}, {11, 2, 10, 1}, {0, 3, 0, 2},
        {16, 2, 14, 1}, {7, 0, 6, 0},   {7, 6, 6, 4}, {-4, -1, 0, 0}, {99, 99, 14, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(&BuiltinBankEntry(c.level, c.entry), &BuiltinBank[c.levelIndex][c.entryIndex])
            << "level=" << c.level << " entry=" << c.entry;
    }
}

}  // namespace
}  // namespace kvizomat
