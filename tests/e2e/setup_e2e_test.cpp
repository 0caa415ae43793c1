// setup on a real terminal through tmux: a reset, one colour page and a
// password that the game's gate then accepts.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "e2e/e2e_support.h"

namespace kvizomat::e2e {
namespace {

std::string FileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

std::string Row(const StyledCapture& capture, int row) { return capture.RowText(row); }

Launch In(const std::filesystem::path& folder, const char* program) {
    Launch launch;
    launch.command = {program};
    launch.workingDirectory = folder;
    return launch;
}

// From the main menu: "Reset do normalu", confirmed.
void Reset(TmuxSession& setup) {
    setup.SendKeys({"Down", "Down", "Enter"});
    ASSERT_TRUE(setup.WaitForText("Naozaj to chces? -- Enter (Ano) -- Esc (Nie):"));
    setup.SendKeys({"Enter"});
    ASSERT_TRUE(setup.WaitForTextGone("Naozaj"));
    ASSERT_TRUE(setup.WaitForText("Vyber zmeny"));
}

TEST(SetupEndToEnd, AResetAColourAndAPasswordReachTheGame) {
    TemporaryFolder folder;
    const std::filesystem::path settings = folder.path() / "kvizomat.cfg";
    {
        TmuxSession setup(In(folder.path(), kSetup));
        ASSERT_TRUE(setup.WaitForText("Reset do normalu"));
        EXPECT_FALSE(std::filesystem::exists(settings));
        Reset(setup);
        const std::string defaults = FileText(settings);
        EXPECT_EQ(defaults.substr(0, 63), "STOP! - TENTO SUBOR NEEDITUJ ANI HO NEVYMAZUJ! NECHAJ HO TAK!\r\n");
        EXPECT_NE(defaults.find("\r\n\":1\r\n"), std::string::npos);
        EXPECT_EQ(defaults.substr(defaults.size() - 5), "_:0\r\n");

        // "Farba - Text", "Horny Riadok", "Farba pozadia", then "Zelená".
        setup.SendKeys({"Enter"});
        ASSERT_TRUE(setup.WaitForText("Zmeny: Farba - Text"));
        setup.SendKeys({"Down", "Down", "Enter"});
        ASSERT_TRUE(setup.WaitForText("Kvizomat 2001  Version 1.9"));
        const StyledCapture before = setup.CaptureStyled();
        setup.SendKeys({"Enter"});
        ASSERT_TRUE(setup.WaitForText("Zmeny: Horny Riadok - Farba Pozadia"));
        setup.SendKeys({"Escape", "Down", "Enter"});
        ASSERT_TRUE(setup.WaitForTextGone("Farba Pozadia"));
        ASSERT_TRUE(setup.WaitForText("Kvizomat 2001  Version 1.9"));
        const StyledCapture after = setup.CaptureStyled();
        EXPECT_NE(FileText(settings).find("\r\n\":2\r\n"), std::string::npos);
        EXPECT_EQ(FileText(settings).find("\r\n\":1\r\n"), std::string::npos);
        // The preview row takes the new background, across the whole row.
        EXPECT_NE(after.At(1, 10).background, before.At(1, 10).background);
        EXPECT_EQ(after.At(80, 10).background, after.At(1, 10).background);
        EXPECT_NE(after.At(1, 10).background, after.At(1, 11).background);
        EXPECT_EQ(Row(after, 1), Row(before, 1));

        // Back to "Zmeny: Farba - Text", "Heslo", "Na heslo".
        setup.SendKeys({"Down", "Down", "Down", "Enter"});
        ASSERT_TRUE(setup.WaitForText("Info Stlpec"));
        setup.SendKeys({"Down", "Down", "Down", "Enter"});
        ASSERT_TRUE(setup.WaitForText("Zmeny: Heslo - Passwort"));
        setup.SendKeys({"Enter"});
        ASSERT_TRUE(setup.WaitForText("Zadaj heslo:"));
        setup.SendText("Bubor7");
        setup.SendKeys({"Enter"});
        ASSERT_TRUE(setup.WaitForText("Potvrd heslo:"));
        setup.SendText("Bubor7");
        EXPECT_EQ(setup.Capture().find("Bubor7"), std::string::npos);
        setup.SendKeys({"Enter"});
        ASSERT_TRUE(setup.WaitForText("Zmeny: Farba - Text"));

        // Out: "Von" twice.
        setup.SendKeys({"Up", "Enter"});
        ASSERT_TRUE(setup.WaitForText("Vyber zmeny"));
        setup.SendKeys({"Up", "Enter"});
        const auto status = setup.WaitForExit();
        ASSERT_TRUE(status);
        EXPECT_EQ(status->code, 0);
    }
    const std::string file = FileText(settings);
    const std::size_t passwordLine = file.rfind("\r\n_:");
    ASSERT_NE(passwordLine, std::string::npos);
    EXPECT_EQ(file.size() - passwordLine, 4u + 97u) << "the file ends right after the stored value";
    EXPECT_EQ(file[passwordLine + 4], '\xFE');

    TmuxSession game(In(folder.path(), kGame));
    ASSERT_TRUE(game.WaitForText("Potrebujem heslo!"));
    game.SendText("bubor7");
    game.SendKeys({"Enter"});
    ASSERT_TRUE(game.WaitForText("Heslo neplatne!"));
    game.SendText("Bubor7");
    game.SendKeys({"Enter"});
    EXPECT_TRUE(game.WaitForText("A ty:"));
}

}  // namespace
}  // namespace kvizomat::e2e
