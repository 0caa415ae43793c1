// The previews of the three submenus, drawn from the file on every drawing.
#include <string>
#include <vector>

#include "tests/setup/setup_session.h"

namespace kvizomat::setup {
namespace {

using namespace kvizomat::testing;

using kvizomat::testing::RegionText;
using PreviewsTest = SetupTest;

// Rows of the info column as the file kDistinctFile colours them: `*` 2,
// `;` 1, `+` 9, `(` 6 (the bar of question 7), `/` 5, and the mark 3.
struct InfoRowCase {
    int question;
    const char* text;
    int foreground;
    int background;
};

// The columns line up under the header row, which clang-format would undo.
// clang-format off
const std::vector<InfoRowCase> kInfoRows = {
    // question  text (from column 57)             colour  background
    {1,          "1: ♥ 500",                       2,      0},
    {2,          "2: ♥ 1000",                      2,      0},
    {3,          "3: ♥ 2000",                      2,      0},
    {4,          "4: ♥ 3000",                      2,      0},
    {5,          "5: ♥ 5000",                      1,      0},
    {6,          "6: ♥ 10 000",                    9,      0},
    {7,          "7: ♥ 20 000         ",           9,      6},
    {8,          "8:   35 000",                    9,      0},
    {9,          "9:   60 000",                    9,      0},
    {10,         "10:   100 000",                  1,      0},
    {11,         "11:   200 000",                  5,      0},
    {12,         "12:   400 000",                  5,      0},
    {13,         "13:   1 000 000",                5,      0},
    {14,         "14:   2 000 000",                5,      0},
    {15,         "15 :   5 000 000",               1,      0},
};
// clang-format on

TEST_F(PreviewsTest, TheInfoColumnTakesEachRegionsColourFromItsKey) {
    WriteSettings(kDistinctFile);
    Session session;
    session.Open({0, 0});
    ASSERT_FALSE(session.Run());
    const Screen& screen = session.screen();
    for (const InfoRowCase& c : kInfoRows) {
        const int row = 22 - c.question;
        const std::string expected = c.text;
        EXPECT_EQ(RegionText(screen, row, 56, 56), " ") << "question=" << c.question;
        const std::string drawn = RegionText(screen, row, 57, 80);
        EXPECT_EQ(drawn.substr(0, expected.size()), expected) << "question=" << c.question;
        EXPECT_EQ(screen.At(57, row).attribute.foreground, c.foreground) << "question=" << c.question;
        EXPECT_EQ(screen.At(57, row).attribute.background, c.background) << "question=" << c.question;
    }
    // The bar of question 7 ends nine blanks after its prize.
    EXPECT_EQ(screen.At(76, 15).attribute.background, 6);
    EXPECT_EQ(screen.At(77, 15).attribute.background, 0);
    EXPECT_EQ(screen.At(60, 15).glyph, 3);
}

TEST_F(PreviewsTest, TheLifelineMenuShowsItsTextColourAndBar) {
    WriteSettings(kDistinctFile);
    Session session;
    session.Open({0, 1});
    ASSERT_FALSE(session.Run());
    const Screen& screen = session.screen();
    struct Line {
        int row;
        const char* text;
        int background;
        int width;
    };
    for (const Line& line : std::vector<Line>{{10, "50:50", 0, 5},
                                              {11, "Zavolam Buborovi     ", 5, 21},
                                              {12, "Publikum", 0, 8},
                                              {14, "Rozmyslel som si to", 0, 19}}) {
        EXPECT_EQ(RegionText(screen, line.row, 50, 49 + line.width), line.text) << "row=" << line.row;
        for (int column = 50; column < 50 + line.width; ++column) {
            EXPECT_EQ(screen.At(column, line.row).attribute,
                      (Attribute{11, static_cast<std::uint8_t>(line.background), false}))
                << "row=" << line.row << " column=" << column;
        }
        EXPECT_EQ(screen.At(50 + line.width, line.row).attribute.background, 0) << "row=" << line.row;
    }
    EXPECT_EQ(Trimmed(screen, 13), "");
}

TEST_F(PreviewsTest, TheTopRowIsPaintedAcrossAndItsTextCentred) {
    WriteSettings(kDistinctFile);
    Session session;
    session.Open({0, 2});
    ASSERT_FALSE(session.Run());
    const Screen& screen = session.screen();
    for (int column = 1; column <= 80; ++column) {
        EXPECT_EQ(screen.At(column, 10).attribute.background, 2) << "column=" << column;
    }
    // "Hra o milion": twelve characters from column 40 - 6.
    EXPECT_EQ(RegionText(screen, 10, 33, 46), " Hra o milion ");
    EXPECT_EQ(screen.At(34, 10).attribute.foreground, 13);
    EXPECT_EQ(screen.At(11, 11).attribute.background, 0);
}

enum class Field { Foreground, Background, Glyph };

struct Probe {
    int row;
    int column;
    Field field;
    int expected;
};

struct ChangeCase {
    const char* page;
    std::vector<int> path;  // from the main menu to the page
    int downs;
    std::vector<Probe> probes;  // in the submenu, once the page has returned
};

int Read(const Screen& screen, const Probe& probe) {
    const Cell& cell = screen.At(probe.column, probe.row);
    switch (probe.field) {
    case Field::Foreground: return cell.attribute.foreground;
    case Field::Background: return cell.attribute.background;
    case Field::Glyph: return cell.glyph;
    }
    return -1;
}

TEST_F(PreviewsTest, APreviewShowsTheNewValueOnceItsPageReturns) {
    using enum Field;
    const std::vector<ChangeCase> cases = {
        {"info bar", {0, 0, 0}, 3, {{15, 57, Background, 4}, {15, 76, Background, 4}, {16, 57, Background, 0}}},
        {"mark", {0, 0, 1}, 9, {{21, 60, Glyph, 15}, {16, 60, Glyph, 15}, {15, 60, Glyph, 15}, {14, 60, Glyph, ' '}}},
        {"questions 1-4", {0, 0, 2}, 14, {{21, 57, Foreground, 14}, {18, 57, Foreground, 14}, {17, 57, Foreground, 1}}},
        {"questions 6-9", {0, 0, 3}, 10, {{16, 57, Foreground, 10}, {13, 57, Foreground, 10}, {12, 57, Foreground, 1}}},
        {"questions 11-14", {0, 0, 4}, 12, {{11, 57, Foreground, 12}, {8, 57, Foreground, 12}, {7, 57, Foreground, 1}}},
        {"guaranteed", {0, 0, 5}, 4, {{7, 57, Foreground, 4}, {12, 57, Foreground, 4}, {17, 57, Foreground, 4}}},
        {"lifeline bar", {0, 1, 0}, 0, {{11, 50, Background, 1}, {11, 70, Background, 1}}},
        {"lifeline text", {0, 1, 1}, 7, {{10, 50, Foreground, 7}, {14, 50, Foreground, 7}}},
        {"top row background", {0, 2, 0}, 3, {{10, 1, Background, 4}, {10, 80, Background, 4}}},
        {"top row text", {0, 2, 1}, 14, {{10, 34, Foreground, 14}, {10, 45, Foreground, 14}}},
    };
    for (const ChangeCase& c : cases) {
        WriteSettings(kDistinctFile);
        Session session;
        session.Open(c.path).Down(c.downs).Enter();
        ASSERT_FALSE(session.Run()) << "page=" << c.page;
        for (const Probe& probe : c.probes) {
            EXPECT_EQ(Read(session.screen(), probe), probe.expected)
                << "page=" << c.page << " row=" << probe.row << " column=" << probe.column;
        }
    }
}

TEST_F(PreviewsTest, EveryDrawingOfTheSubmenuReadsTheFileAnew) {
    WriteSettings(kDistinctFile);
    Session session;
    session.Open({0, 1});
    // While "Zmeny: Zoliky" waits, the file changes; leaving and reopening
    // the submenu shows the new bar colour.
    session.platform.At(100);
    session.Down(2).Enter().Down(1).Enter();
    bool changed = false;
    session.platform.OnPresent([&](const Screen&, std::int64_t) {
        if (!changed) {
            changed = true;
            WriteSettings(WithValue(kDistinctFile, '%', "3"));
        }
    });
    ASSERT_FALSE(session.Run());
    ASSERT_TRUE(changed);
    EXPECT_EQ(Trimmed(session.screen(), 1), "Zmeny: Zoliky");
    EXPECT_EQ(session.screen().At(50, 11).attribute.background, 3);
}

}  // namespace
}  // namespace kvizomat::setup
