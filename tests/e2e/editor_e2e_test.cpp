// otazky on a real terminal through tmux: a new file, one question typed on
// a UTF-8 terminal, and the bytes of the file and of its plain copy.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "e2e/e2e_support.h"

namespace kvizomat::e2e {
namespace {

namespace fs = std::filesystem;

// The terminal's bright green and bright yellow: the prompts' light green
// and the typed text's yellow.
constexpr int kPromptAnsi = 10;
constexpr int kTypedAnsi = 11;

std::string FileBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Types a line and waits for what the editor shows next.
void Answer(TmuxSession& editor, std::string_view utf8, std::string_view next) {
    editor.SendText(utf8);
    editor.SendKeys({"Enter"});
    ASSERT_TRUE(editor.WaitForText(next)) << editor.Capture();
}

TEST(EditorEndToEnd, ANewFileWithOneQuestionAndItsPlainCopy) {
    TemporaryFolder folder;
    Launch launch;
    // No folder of the search path may lend the test a question file; tmux
    // gives a new pane its own PATH, so env sets it.
    launch.command = {"/usr/bin/env", "PATH=" + (folder.path() / "empty").string(), kEditor};
    launch.workingDirectory = folder.path();
    TmuxSession editor(launch);
    ASSERT_TRUE(editor.WaitForText("vytvorenie noveho súboru:")) << editor.Capture();

    Answer(editor, "n", "Vytvaram súbor: otazky.l00");
    ASSERT_TRUE(editor.WaitForText("Zadaj cislo otazky ktore chces doplnit:")) << editor.Capture();
    EXPECT_EQ(fs::file_size(folder.path() / "otazky.l00"), 0u);
    EXPECT_FALSE(fs::exists(folder.path() / "otazky.b00"));

    Answer(editor, "16", "Menej ako 15 a viac ako 0");
    editor.SendKeys({"Enter"});
    ASSERT_TRUE(editor.WaitForTextGone("Menej ako")) << editor.Capture();
    Answer(editor, "4", "Znenie 4. otazky:");
    // 53 characters, 6 of them two bytes of UTF-8: accepted as 53.
    Answer(editor, "Koľko strán má štvorec, keď ho rozrežeme na polovice?", "Zadaj moznost A:");
    Answer(editor, " 2 ", "Zadaj moznost B:");
    Answer(editor, "žiadnu", "Zadaj moznost C:");
    Answer(editor, "šesť", "Zadaj moznost D:");
    Answer(editor, "8", "Zadaj spravnu moznost v pismene:");
    editor.SendText("c");
    ASSERT_TRUE(editor.WaitForText("Pokracujeme?")) << editor.Capture();

    const StyledCapture screen = editor.CaptureStyled();
    EXPECT_EQ(screen.RowText(1), "Znenie 4. otazky:Koľko strán má štvorec, keď ho rozrežeme na polovice?");
    EXPECT_EQ(screen.RowText(4), "Zadaj moznost C:šesť");
    EXPECT_EQ(screen.RowText(6), "Zadaj spravnu moznost v pismene:C");
    EXPECT_EQ(screen.At(1, 1).foreground, kPromptAnsi);
    EXPECT_EQ(screen.At(18, 1).foreground, kTypedAnsi);
    EXPECT_EQ(screen.At(33, 6).foreground, kTypedAnsi);
    EXPECT_EQ(screen.At(1, 7).foreground, kPromptAnsi);

    const std::string record =
        "\x04\r\n"                                                   // marker
        "4.Ko\x96ko str\xa0n m\xa0 \xe7tvorec, ke\xd4 ho rozre\xa7"  // level 4; ľ á á š ď ž
        "eme na polovice?\r\n"
        "Alfa: 2 \r\n"        // blanks kept
        "Beta:\xa7iadnu\r\n"  // ž
        "Gama:\xe7"
        "es\x9c\r\n"  // š ť
        "Delta:8\r\n"
        "Good:C\r\n";  // typed c
    const std::string plain =
        "\x04\r\n"
        "4.Kolko str\xa0n m\xa0 stvorec, ked ho rozrezeme na polovice?\r\n"  // á stays
        "Alfa: 2 \r\n"
        "Beta:ziadnu\r\n"
        "Gama:sest\r\n"
        "Delta:8\r\n"
        "Good:C\r\n";
    EXPECT_EQ(FileBytes(folder.path() / "otazky.l00"), record);
    EXPECT_EQ(FileBytes(folder.path() / "otazky.b00"), plain);

    editor.SendKeys({"Escape"});
    const auto status = editor.WaitForExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->code, 0);
}

}  // namespace
}  // namespace kvizomat::e2e
