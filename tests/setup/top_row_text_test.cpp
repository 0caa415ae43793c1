// The top-row text entry: refused texts with their message, bell and new
// prompt; accepted texts stored as typed and shown in the preview.
#include <string>
#include <vector>

#include "common/console/cp852.h"
#include "tests/setup/setup_session.h"

namespace kvizomat::setup {
namespace {

using namespace kvizomat::testing;

using kvizomat::testing::RegionText;
using TopRowTextTest = SetupTest;

const std::vector<int> kTextEntry = {0, 2, 2};
constexpr const char* kRefusal = "Text nesmie obsahahovat tieto znaky: \" # $ % & ( ) * + / ; < = > _";

TEST_F(TopRowTextTest, TheEntryPromptsOnRowTenOfTheSubmenusScreen) {
    WriteSettings(kDistinctFile);
    Session session;
    session.Open(kTextEntry).Type("Ahoj");
    ASSERT_FALSE(session.Run());
    const Screen& screen = session.screen();
    EXPECT_EQ(Trimmed(screen, 1), "Zmeny: Horny Riadok");
    EXPECT_EQ(Trimmed(screen, 5), "Zmen text");
    EXPECT_EQ(screen.RowText(10), "Zadaj text:Ahoj");
    // The preview's colour is gone from the row.
    for (int column = 1; column <= 80; ++column) {
        EXPECT_EQ(screen.At(column, 10).attribute.background, 0) << "column=" << column;
    }
    EXPECT_EQ(screen.At(1, 10).attribute.foreground, 7);
}

TEST_F(TopRowTextTest, ATextWithAKeyCharacterIsRefused) {
    std::vector<std::string> texts = {";", "_", "Kvizomat; Version 2", "Kvizomat_2001"};
    for (const char key : std::string_view("\"#$%&()*+/;<=>_")) {
        texts.push_back(std::string("Hra ") + key + " 2");
    }
    for (const std::string& text : texts) {
        WriteSettings(kDistinctFile);
        Session session;
        session.Open(kTextEntry).Type(text).Enter();
        ASSERT_FALSE(session.Run()) << "text=" << text;
        const Screen& screen = session.screen();
        EXPECT_EQ(Settings(), kDistinctFile) << "text=" << text;
        EXPECT_EQ(session.platform.BellCount(), 1) << "text=" << text;
        EXPECT_EQ(screen.RowText(11), kRefusal) << "text=" << text;
        EXPECT_EQ(screen.At(1, 11).attribute.foreground, 4) << "text=" << text;
        EXPECT_EQ(screen.At(66, 11).attribute.foreground, 4) << "text=" << text;
        // The prompt is back, with the cursor behind it.
        EXPECT_EQ(screen.RowText(10), "Zadaj text:") << "text=" << text;
        EXPECT_EQ(screen.At(1, 10).attribute.foreground, 7) << "text=" << text;
        EXPECT_EQ(screen.CursorRow(), 10) << "text=" << text;
        EXPECT_EQ(screen.CursorColumn(), 12) << "text=" << text;
    }
}

TEST_F(TopRowTextTest, EachRefusalRingsAndTheMessageStaysWhileTheNextTextIsTyped) {
    WriteSettings(kDistinctFile);
    Session session;
    session.Open(kTextEntry).Type("a;b").Enter().Type("c_d").Enter().Type("Nov");
    ASSERT_FALSE(session.Run());
    EXPECT_EQ(session.platform.BellCount(), 2);
    EXPECT_EQ(session.screen().RowText(10), "Zadaj text:Nov");
    EXPECT_EQ(session.screen().RowText(11), kRefusal);
    EXPECT_EQ(Settings(), kDistinctFile);

    Session accepted;
    accepted.Open(kTextEntry).Type("a;b").Enter().Type("Nova hra").Enter();
    ASSERT_FALSE(accepted.Run());
    EXPECT_EQ(Settings(), WithValue(kDistinctFile, '$', "Nova hra"));
    EXPECT_EQ(accepted.platform.BellCount(), 1);
}

TEST_F(TopRowTextTest, AnAcceptedTextIsStoredAsTypedAndShownInThePreview) {
    const std::vector<std::string> texts = {
        "Kvizomat 2002",        // digits
        "Cas: 12:30",           // colons
        "Bubor's kviz",         // an apostrophe
        "Žltý kôň ľúbi Ďurka",  // Slovak letters, stored in CP852
        "!?.,-@[]{}|~ 0",       // other punctuation
    };
    for (const std::string& text : texts) {
        WriteSettings(kDistinctFile);
        Session session;
        session.Open(kTextEntry).Type(text).Enter();
        ASSERT_FALSE(session.Run()) << "text=" << text;
        EXPECT_EQ(session.platform.BellCount(), 0) << "text=" << text;
        EXPECT_EQ(Settings(), WithValue(kDistinctFile, '$', Utf8ToCp852(text))) << "text=" << text;
        const Screen& screen = session.screen();
        EXPECT_EQ(Trimmed(screen, 1), "Zmeny: Horny Riadok") << "text=" << text;
        EXPECT_EQ(BarRow(screen), 3) << "text=" << text;
        const int length = static_cast<int>(Utf8ToCp852(text).size());
        const int first = 40 - length / 2;
        EXPECT_EQ(RegionText(screen, 10, first, first + length - 1), text) << "text=" << text;
        EXPECT_EQ(RegionText(screen, 10, first - 1, first - 1), " ") << "text=" << text;
        EXPECT_EQ(screen.At(first, 10).attribute, (Attribute{13, 2, false})) << "text=" << text;
    }
}

TEST_F(TopRowTextTest, EscAndArrowsDoNotLeaveTheEntry) {
    WriteSettings(kDistinctFile);
    Session session;
    session.Open(kTextEntry).Type("Hra").Press(kKeyEscape).Press(Scan::Up).Type(" 2").Press(kKeyEscape).Enter();
    ASSERT_FALSE(session.Run());
    EXPECT_EQ(Settings(), WithValue(kDistinctFile, '$', "Hra 2"));
}

TEST_F(TopRowTextTest, AnEmptyTextIsAcceptedAndLeavesThePaintedRowBlank) {
    WriteSettings(kDistinctFile);
    Session session;
    session.Open(kTextEntry).Enter();
    ASSERT_FALSE(session.Run());
    EXPECT_EQ(Settings(), WithValue(kDistinctFile, '$', ""));
    EXPECT_EQ(ValueOf(Settings(), '%'), "5");
    const Screen& screen = session.screen();
    EXPECT_EQ(screen.RowText(10), "");
    for (int column = 1; column <= 80; ++column) {
        EXPECT_EQ(screen.At(column, 10).attribute.background, 2) << "column=" << column;
    }

    // A new text later replaces the empty value, the next line untouched.
    Session again;
    again.Open(kTextEntry).Type("Znova").Enter();
    ASSERT_FALSE(again.Run());
    EXPECT_EQ(Settings(), WithValue(kDistinctFile, '$', "Znova"));
}

TEST_F(TopRowTextTest, ALongTextStartsAtColumnOneAndRunsOnIntoTheRowsBelow) {
    struct Case {
        int length;
        int lastRow;
    };
    for (const Case c : {Case{78, 10}, Case{80, 10}, Case{100, 11}, Case{255, 13}}) {
        std::string text;
        for (int i = 0; i < c.length; ++i) {
            text += static_cast<char>('a' + i % 26);
        }
        WriteSettings(kDistinctFile);
        Session session;
        session.Open(kTextEntry).Type(text).Enter();
        ASSERT_FALSE(session.Run()) << "length=" << c.length;
        EXPECT_EQ(ValueOf(Settings(), '$'), text) << "length=" << c.length;
        const Screen& screen = session.screen();
        std::string shown;
        for (int row = 10; row <= c.lastRow; ++row) {
            shown += RegionText(screen, row, 1, 80);
        }
        EXPECT_EQ(shown.substr(0, text.size()), text) << "length=" << c.length;
    }
}

// The entry takes at most 255 characters, what the settings file holds for
// the text; whatever is typed beyond them is not taken.
TEST_F(TopRowTextTest, ATextIsCutAt255Characters) {
    for (const int length : {255, 256, 300}) {
        std::string text;
        for (int i = 0; i < length; ++i) {
            text += static_cast<char>('A' + i % 26);
        }
        WriteSettings(kDistinctFile);
        Session session;
        session.Open(kTextEntry).Type(text).Enter();
        ASSERT_FALSE(session.Run()) << "length=" << length;
        EXPECT_EQ(Settings(), WithValue(kDistinctFile, '$', text.substr(0, 255))) << "length=" << length;
    }
}

}  // namespace
}  // namespace kvizomat::setup
