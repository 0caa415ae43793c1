// Without kvizomat.cfg setup ends with status 2 exactly where it needs the
// file: a submenu with a preview, a page writing its value, a password
// dialog. Everything else works, the reset included.
#include <string>
#include <vector>

#include "tests/setup/setup_session.h"

namespace kvizomat::setup {
namespace {

using namespace kvizomat::testing;

using MissingFileTest = SetupTest;

enum class Expect { GoesOn, EndsWithTwo };

struct Case {
    const char* where;
    std::vector<int> path;
    bool enterOnPage;
    Expect expect;
    const char* screenTitle;  // for the cases that go on
};

// The columns line up under the header row, which clang-format would undo.
// clang-format off
const std::vector<Case> kCases = {
    // where                          path          enter  expect                 title
    {"main menu",                     {},           false, Expect::GoesOn,        "Vyber zmeny"},
    {"Farba - Text",                  {0},          false, Expect::GoesOn,        "Zmeny: Farba - Text"},
    {"Subor - Zvuk",                  {1},          false, Expect::GoesOn,        "Zmeny: Subor - Zvuk"},
    {"Info Stlpec",                   {0, 0},       false, Expect::EndsWithTwo,   nullptr},
    {"Zoliky",                        {0, 1},       false, Expect::EndsWithTwo,   nullptr},
    {"Horny Riadok",                  {0, 2},       false, Expect::EndsWithTwo,   nullptr},
    {"diacritics page shown",         {1, 0},       false, Expect::GoesOn,        "Zmeny: Diakitika"},
    {"diacritics page writing",       {1, 0},       true,  Expect::EndsWithTwo,   nullptr},
    {"question source page writing",  {1, 1},       true,  Expect::EndsWithTwo,   nullptr},
    {"sound page writing",            {1, 2},       true,  Expect::EndsWithTwo,   nullptr},
    {"password page shown",           {0, 3},       false, Expect::GoesOn,        "Zmeny: Heslo - Passwort"},
    {"set dialog",                    {0, 3, 0},    false, Expect::EndsWithTwo,   nullptr},
    {"removal dialog",                {0, 3, 1},    false, Expect::EndsWithTwo,   nullptr},
    {"reset asked",                   {2},          false, Expect::GoesOn,        "Reset do normalu!"},
    {"submenu left",                  {1, 3},       false, Expect::GoesOn,        "Vyber zmeny"},
};
// clang-format on

TEST_F(MissingFileTest, OnlyWhatNeedsTheFileEndsTheProgram) {
    for (const Case& c : kCases) {
        Session session;
        session.Open(c.path);
        if (c.enterOnPage) {
            session.Enter();
        }
        const auto outcome = session.Run();
        if (c.expect == Expect::GoesOn) {
            EXPECT_FALSE(outcome) << "where=" << c.where;
            EXPECT_EQ(Trimmed(session.screen(), 1), c.screenTitle) << "where=" << c.where;
        } else {
            ASSERT_TRUE(outcome) << "where=" << c.where;
            EXPECT_EQ(outcome->status, 2) << "where=" << c.where;
            EXPECT_NE(outcome->errorLine, "") << "where=" << c.where;
        }
        EXPECT_FALSE(SettingsExist()) << "where=" << c.where;
    }
}

TEST_F(MissingFileTest, TheResetCreatesTheFileAndTheSubmenusOpenAfterIt) {
    Session session;
    session.Open({2}).Enter().Open({0, 0});
    ASSERT_FALSE(session.Run());
    EXPECT_EQ(Settings(), kDefaultFile);
    EXPECT_EQ(Trimmed(session.screen(), 1), "Zmeny: Info Stlpec");
}

}  // namespace
}  // namespace kvizomat::setup
