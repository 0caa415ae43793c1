// The three previews.
#include "setup/previews.h"

#include <array>
#include <string>
#include <string_view>

#include "common/data/settings.h"
#include "setup/screen_kit.h"

namespace kvizomat::setup {
namespace {

constexpr int kTopRowPreviewRow = 10;

constexpr int kLifelineColumn = 50;
constexpr int kLifelineFirstRow = 10;

constexpr int kInfoColumn = 57;
constexpr int kInfoFirstQuestionRow = 21;
constexpr int kInfoCurrentQuestion = 7;

// The region of the info column a question's colour comes from.
enum class Region { Questions1to4, Guaranteed, Questions6to9, Questions11to14 };

struct InfoRow {
    int question;
    std::string_view label;  // before the mark, or before the prize when not passed
    std::string_view prize;
    Region region;
};

// The columns line up under the header row, which clang-format would undo.
// clang-format off
constexpr std::array<InfoRow, 15> kInfoRows{{
    // question  label     prize         region
    {1,          "1: ",    "500",        Region::Questions1to4},
    {2,          "2: ",    "1000",       Region::Questions1to4},
    {3,          "3: ",    "2000",       Region::Questions1to4},
    {4,          "4: ",    "3000",       Region::Questions1to4},
    {5,          "5: ",    "5000",       Region::Guaranteed},
    {6,          "6: ",    "10 000",     Region::Questions6to9},
    {7,          "7: ",    "20 000",     Region::Questions6to9},
    {8,          "8:   ",  "35 000",     Region::Questions6to9},
    {9,          "9:   ",  "60 000",     Region::Questions6to9},
    {10,         "10:   ", "100 000",    Region::Guaranteed},
    {11,         "11:   ", "200 000",    Region::Questions11to14},
    {12,         "12:   ", "400 000",    Region::Questions11to14},
    {13,         "13:   ", "1 000 000",  Region::Questions11to14},
    {14,         "14:   ", "2 000 000",  Region::Questions11to14},
    {15,         "15 :   ", "5 000 000", Region::Guaranteed},
}};
// clang-format on

// The current question's bar reaches past its prize.
constexpr std::string_view kCurrentBarTail = "         ";

struct InfoColours {
    int questions1to4 = 0;
    int guaranteed = 0;
    int questions6to9 = 0;
    int bar = 0;
    int questions11to14 = 0;

    int Of(Region region) const {
        switch (region) {
        case Region::Questions1to4: return questions1to4;
        case Region::Guaranteed: return guaranteed;
        case Region::Questions6to9: return questions6to9;
        case Region::Questions11to14: return questions11to14;
        }
        return questions1to4;
    }
};

void DrawInfoRow(Console& console, const InfoRow& row, char mark, const InfoColours& colours) {
    const bool current = row.question == kInfoCurrentQuestion;
    console.SetTextColor(colours.Of(row.region));
    console.SetBackground(current ? colours.bar : kBlack);
    console.MoveCursor(kInfoColumn, kInfoFirstQuestionRow + 1 - row.question);
    std::string text(row.label);
    if (row.question <= kInfoCurrentQuestion) {
        text += mark;
        text += ' ';
    }
    text += row.prize;
    if (current) {
        text += kCurrentBarTail;
    }
    console.Write(text);
    console.SetBackground(kBlack);
}

}  // namespace

void SettingsPreview(Console& console, Preview preview) {
    switch (preview) {
    case Preview::None: return;
    case Preview::InfoColumn: DrawInfoColumnPreview(console); return;
    case Preview::LifelineMenu: DrawLifelinePreview(console); return;
    case Preview::TopRow: DrawTopRowPreview(console); return;
    }
}

void DrawTopRowPreview(Console& console) {
    console.SetBackground(ReadSettingNumber(SettingsKey::TopRowBackground));
    console.MoveCursor(1, kTopRowPreviewRow);
    console.ClearToEndOfRow();
    const std::string text = ReadSettingText(SettingsKey::TopRowText);
    console.SetTextColor(ReadSettingNumber(SettingsKey::TopRowTextColor));
    CentredText(console, text);
    console.SetBackground(kBlack);
}

void DrawLifelinePreview(Console& console) {
    console.SetTextColor(ReadSettingNumber(SettingsKey::LifelineTextColor));
    console.MoveCursor(kLifelineColumn, kLifelineFirstRow);
    console.Write("50:50");
    console.SetBackground(ReadSettingNumber(SettingsKey::LifelineBarBackground));
    console.MoveCursor(kLifelineColumn, kLifelineFirstRow + 1);
    console.Write("Zavolam Buborovi     ");
    console.SetBackground(kBlack);
    console.MoveCursor(kLifelineColumn, kLifelineFirstRow + 2);
    console.Write("Publikum");
    console.MoveCursor(kLifelineColumn, kLifelineFirstRow + 4);
    console.Write("Rozmyslel som si to");
}

void DrawInfoColumnPreview(Console& console) {
    // One opening of the file per key, in this order.
    const char mark = static_cast<char>(ReadSettingNumber(SettingsKey::PassedMark));
    InfoColours colours;
    colours.questions1to4 = ReadSettingNumber(SettingsKey::InfoColor1to4);
    colours.guaranteed = ReadSettingNumber(SettingsKey::GuaranteedColor);
    colours.questions6to9 = ReadSettingNumber(SettingsKey::InfoColor6to9);
    colours.bar = ReadSettingNumber(SettingsKey::InfoBarBackground);
    colours.questions11to14 = ReadSettingNumber(SettingsKey::InfoColor11to14);
    for (const InfoRow& row : kInfoRows) {
        DrawInfoRow(console, row, mark, colours);
    }
}

}  // namespace kvizomat::setup
