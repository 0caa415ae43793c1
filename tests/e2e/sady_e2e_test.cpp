// A question set made in a spreadsheet, imported by the built kvizomat-sady
// into the game folder, and one whole game of kvizomat played from it in
// tmux: every level's question comes from the set, and the winner lands in
// the hall of fame.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "common/data/settings.h"
#include "e2e/e2e_support.h"

namespace kvizomat::e2e {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSady = KVIZOMAT_SADY;

// The quiet folder's settings with every question taken from a file.
void PrepareFileGameFolder(const fs::path& folder) {
    PrepareQuietGameFolder(folder);
    std::ifstream in(folder / "kvizomat.cfg", std::ios::binary);
    std::string settings{std::istreambuf_iterator<char>(in), {}};
    const std::string bankOnly = "\r\n=:4\r\n";
    const auto at = settings.find(bankOnly);
    ASSERT_NE(at, std::string::npos);
    settings.replace(at, bankOnly.size(), "\r\n=:3\r\n");
    std::ofstream(folder / "kvizomat.cfg", std::ios::binary | std::ios::trunc) << settings;
}

// The letter of level k's correct option: A to D by turns.
char CorrectLetter(int level) { return static_cast<char>('A' + (level - 1) % 4); }

// As a spreadsheet in a Slovak locale saves it: BOM, semicolons, CR LF, the
// levels in the order someone typed them.
std::string Spreadsheet() {
    std::string csv = "\xEF\xBB\xBFlevel;question;A;B;C;D;correct\r\n";
    for (int level = 15; level >= 1; --level) {
        csv += std::to_string(level) + ";\"Otázka " + std::to_string(level) + "; ľšč?\"";
        for (char letter = 'A'; letter <= 'D'; ++letter) {
            csv += letter == CorrectLetter(level) ? ";správna" : std::string(";zlá ") + letter;
        }
        csv += std::string(";") + static_cast<char>(CorrectLetter(level) - 'A' + 'a') + "\r\n";
    }
    return csv;
}

TEST(SadyEndToEnd, AGameIsWonWithASetImportedFromASpreadsheet) {
    TemporaryFolder folder;
    PrepareFileGameFolder(folder.path());
    // The CSV lies outside the game folder, named relative to the caller.
    TemporaryFolder caller;
    std::ofstream(caller.path() / "kviz.csv", std::ios::binary) << Spreadsheet();
    int status = -1;
    const std::string said =
        RunCommand({"/bin/sh", "-c", "cd \"$1\" && exec env KVIZOMAT_DIR=\"$2\" PATH=\"$2/empty\" \"$3\" import kviz.csv",
                    "sh", caller.path().string(), folder.path().string(), kSady},
                   &status);
    ASSERT_EQ(status, 0) << said;
    EXPECT_EQ(said, "otazky.l00 and otazky.b00: 15 questions\n");
    ASSERT_TRUE(fs::exists(folder.path() / "otazky.b00"));

    Launch launch;
    launch.command = {"/usr/bin/env", "PATH=" + (folder.path() / "empty").string(), kGame};
    launch.workingDirectory = folder.path();
    launch.speedUp = 20;
    TmuxSession game(launch);
    ASSERT_TRUE(game.WaitForText("A ty:")) << game.Capture();
    game.SendText("Zuzka");
    game.SendKeys({"Enter"});
    ASSERT_TRUE(game.WaitForText("<Enter> pre Vstup", 20s)) << game.Capture();
    game.SendKeys({"Enter"});
    ASSERT_TRUE(game.WaitForText("Rozsah: 0 - 0")) << game.Capture();
    game.SendText("0");
    game.SendKeys({"Enter"});

    for (int level = 1; level <= 15; ++level) {
        // The plain copy is played (diacritics off): ľ š č plain, á kept.
        const std::string question = "Otázka " + std::to_string(level) + "; lsc?";
        ASSERT_TRUE(game.WaitForText(question, 20s)) << "level " << level << "\n" << game.Capture();
        ASSERT_TRUE(game.WaitForText("Tvoja odpoved:", 20s)) << "level " << level << "\n" << game.Capture();
        const std::string screen = game.Capture();
        EXPECT_NE(RowOf(screen, 8).find(question), std::string::npos) << screen;
        game.SendText(std::string(1, static_cast<char>(CorrectLetter(level) - 'A' + 'a')));
        if (level < 15) {
            ASSERT_TRUE(game.WaitForTextGone(question, 30s)) << "level " << level << "\n" << game.Capture();
        }
    }
    ASSERT_TRUE(game.WaitForText("Hej, Zuzka", 30s)) << game.Capture();
    game.SendKeys({"Enter"});
    ASSERT_TRUE(game.WaitForText("Podakovania:", 20s)) << game.Capture();
    game.SendKeys({"Enter"});
    ASSERT_TRUE(game.WaitForText("Kvizomatom sa stali:", 20s)) << game.Capture();
    // The hall of fame lists the winner read back from its file.
    ASSERT_TRUE(game.WaitForText("Zuzka", 20s)) << game.Capture();
    game.SendKeys({"Enter"});
    const auto exit = game.WaitForExit();
    ASSERT_TRUE(exit.has_value()) << game.Capture();
    EXPECT_EQ(exit->code, 0);
    // The record (its letters among filler) was written, and listed above.
    EXPECT_GT(fs::file_size(folder.path() / "kvizomat.lhm"), std::string("Zuzka").size());
}

TEST(SadyEndToEnd, HelpAndVersionWithoutATerminalAndWrongArgumentsRefused) {
    int status = -1;
    const std::string help = RunCommand({kSady, "--help"}, &status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(help.starts_with("Usage: kvizomat-sady export NN [FILE]\n")) << help;
    EXPECT_NE(help.find("KVIZOMAT_DIR"), std::string::npos) << help;
    EXPECT_EQ(RunCommand({kSady, "--version"}, &status), std::string("kvizomat-sady ") + KVIZOMAT_VERSION + "\n");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(RunCommand({"/bin/sh", "-c", "\"$0\" import 2>&1", kSady}, &status),
              "kvizomat-sady: no such command: import\n" + help.substr(0, help.find("\n\n") + 1));
    EXPECT_EQ(status, 64);
}

}  // namespace
}  // namespace kvizomat::e2e
