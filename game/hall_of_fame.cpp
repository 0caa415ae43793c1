// The hall-of-fame record, its append, and the thanks and hall-of-fame screens.
#include "game/hall_of_fame.h"

#include <array>

#include "common/data/files.h"
#include "common/console/text.h"
#include "common/console/colors.h"
#include "game/kit.h"

namespace kvizomat::game {
namespace {

using namespace kvizomat::literals;

constexpr int kFillerBase = 37;
constexpr int kFillerRange = 200;

constexpr DualText kThanksTitle{"Poďakovania:"_cp, "Podakovania:"};
constexpr DualText kThanksLead{"Chcel by som sa za pomoc poďakovať:"_cp, "Chcel by som sa za pomoc podakovat:"};
constexpr std::array<DualText, 3> kAcknowledgements = {{
    {"Buborovi, ktorý zdvíha telefón aj o polnoci,"_cp, "Buborovi, ktory zdviha telefon aj o polnoci,"},
    {"všetkým, ktorí pre hru napísali otázky,"_cp, "vsetkym, ktori pre hru napisali otazky,"},
    {"a tebe, že si si zahral."_cp, "a tebe, ze si si zahral."},
}};
constexpr int kAcknowledgementColumn = 3;

constexpr std::string_view kHallTitle = "Kvizomatom sa stali:";
constexpr DualText kFirstEntry{"Programátor tejto imitácie!"_cp, "Programator tejto imitacie!"};
constexpr std::string_view kFirstEntryNote = "Ako inak.";
constexpr int kFirstNameRow = 5;
// The first column takes names up to row 24; the second is its own window.
constexpr int kLastFirstColumnRow = 24;
constexpr int kSecondColumnLeft = 40;
constexpr int kSecondColumnTop = 4;

// Lists the names from the cursor on, each on its own line, moving to the
// second column when the first is full. A line break is made only when a
// further name comes, so a full second column is not pushed up for nothing.
class NameList {
public:
    explicit NameList(Console& console) : console_(console) {}

    void Show(std::uint8_t character) {
        if (breakPending_) {
            StartNextLine();
        }
        if (!WouldScrollScreen(character)) {
            console_.Write(static_cast<char>(character));
        }
    }
    void EndName() {
        if (breakPending_) {
            StartNextLine();
        }
        breakPending_ = true;
    }

private:
    // A long name (or a line feed in a damaged file) on the last row of the
    // first column would scroll the whole screen, title and all; what does
    // not fit there is cut instead.
    bool WouldScrollScreen(std::uint8_t character) const {
        if (inSecondColumn_ || console_.CursorRow() < kScreenRows) {
            return false;
        }
        return character == '\n' || (character != '\r' && character != '\b' && character != 7 &&
                                     console_.CursorColumn() == kMaxScreenColumns);
    }

    void StartNextLine() {
        breakPending_ = false;
        if (inSecondColumn_) {
            console_.Write("\r\n");
            return;
        }
        const int nextRow = console_.CursorRow() + 1;
        if (nextRow > kLastFirstColumnRow) {
            console_.SetWindow(kSecondColumnLeft, kSecondColumnTop, kMaxScreenColumns, kScreenRows);
            inSecondColumn_ = true;
            return;
        }
        console_.MoveCursor(1, nextRow);
    }

    Console& console_;
    bool breakPending_ = false;
    bool inSecondColumn_ = false;
};

void ListWinners(GameContext& context) {
    DataFile file = DataFile::Open(kHallOfFameFileName, FileMode::Read);
    // A winner's append under way (or being taken back on a full disk) is
    // waited for, so the list never shows half a record.
    file.HoldSharedLock();
    NameList list(context.console);
    while (const auto byte = file.ReadByte()) {
        if (*byte == kRecordEnd) {
            list.EndName();
            continue;
        }
        list.Show(*byte);
        for (int skipped = 0; skipped < kFillerPerCharacter && file.ReadByte(); ++skipped) {
        }
    }
    file.Close();
}

}  // namespace

std::string BuildHallOfFameRecord(GameContext& context, std::string_view name) {
    ReseedRandom(context);
    std::string record;
    record.reserve(name.size() * (1 + kFillerPerCharacter) + 1);
    for (const char character : name) {
        record += character == kRecordEnd ? kRecordEndReplacement : character;
        for (int filler = 0; filler < kFillerPerCharacter; ++filler) {
            record += static_cast<char>(kFillerBase + RandomBelow(context, kFillerRange));
        }
    }
    record += kRecordEnd;
    return record;
}

void AppendHallOfFame(GameContext& context, std::string_view name) {
    // Fails, and ends the program, when the file is missing or unreadable.
    DataFile::Open(kHallOfFameFileName, FileMode::Read).Close();
    AppendToExistingFile(kHallOfFameFileName, BuildHallOfFameRecord(context, name));
}

void ThanksScreen(GameContext& context) {
    Console& console = context.console;
    console.ClearScreen();
    console.SetMode(ScreenMode::Columns80);
    DrawTitleRow(context, PickText(context, kThanksTitle), 1);
    console.MoveCursor(1, 2);
    if (WithDiacritics(context)) {
        console.SetTextColor(kWhite);
    }
    SlideInText(context, PickText(context, kThanksLead), 1);
    for (std::size_t line = 0; line < kAcknowledgements.size(); ++line) {
        console.MoveCursor(kAcknowledgementColumn, 4 + static_cast<int>(line));
        console.Write(PickText(context, kAcknowledgements[line]));
    }
    console.WaitForKey();
}

void ShowHallOfFame(GameContext& context) {
    Console& console = context.console;
    console.ClearScreen();
    DrawTitleRow(context, kHallTitle, 1);
    console.MoveCursor(1, 3);
    SlideInText(context, PickText(context, kFirstEntry), 1);
    console.SetTextColor(kLightBlue);
    console.MoveCursor(1, 4);
    SlideInText(context, kFirstEntryNote, 1);
    console.SetTextColor(kGreen);
    console.MoveCursor(1, kFirstNameRow);
    ListWinners(context);
    // The key still waiting from the thanks screen, then a new one; an
    // extended key there gives both codes at once.
    console.ReadKey();
    console.ReadKey();
    console.ResetWindow();
}

}  // namespace kvizomat::game
