// A question set made in a spreadsheet, imported by the built kvizomat-sady
// into the game folder, and one whole game of kvizomat played from it in
// tmux: every level's question comes from the set, and the winner lands in
// the hall of fame.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/data/question_file.h"
#include "common/data/settings.h"
#include "e2e/e2e_support.h"
#include "sady/csv_table.h"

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
    const std::string said = RunCommand(
        {"/bin/sh", "-c", "cd \"$1\" && exec env KVIZOMAT_DIR=\"$2\" PATH=\"$2/empty\" \"$3\" import kviz.csv", "sh",
         caller.path().string(), folder.path().string(), kSady},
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

std::vector<std::vector<std::string>> CellsOf(const fs::path& csv) {
    std::ifstream in(csv, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<std::vector<std::string>> rows;
    const sady::CsvEnd end =
        sady::ReadCsv(bytes, [&](const sady::CsvRow& row) { rows.emplace_back(row.fields.begin(), row.fields.end()); });
    EXPECT_FALSE(end.error) << csv << ": " << end.error.value_or("");
    return rows;
}

// The default export as LibreOffice Calc opens it. A double click shows the
// text import with the character set the byte-order mark gives (UTF-8) and
// the locale's separator; a Slovak locale's is the semicolon. Headless, the
// same choice is given as the import filter's options (59: semicolon, 34:
// quotes, 76: UTF-8, from row 1), and the cells are saved again as CSV in
// the same form with every text cell quoted, so that they can be read back
// exactly.
TEST(SadyEndToEnd, LibreOfficeOpensTheDefaultExportWithTheSameCells) {
    constexpr const char* kSoffice = "/usr/bin/soffice";
    ASSERT_TRUE(fs::exists(kSoffice)) << "LibreOffice Calc is needed: Debian's libreoffice-calc-nogui";
    TemporaryFolder folder;
    PrepareQuietGameFolder(folder.path());
    std::string file;
    // Letters of code page 852, quotes, both separators and blanks at the ends.
    file += QuestionRecordBytes({3, "Kto povedal \"Veni, vidi, vici\"?", "Caesar", "Napoleon",
                                 "\xe6\x9c"
                                 "astn\xec",
                                 "\xa6lt\xec dub", 'A'});
    file += QuestionRecordBytes({12, "Ko\x96ko je 0,5 + 0,5?", " jeden ", "dva; tri", "ni\x9f", "a, b", 'D'});
    std::ofstream(folder.path() / "otazky.l00", std::ios::binary) << file;
    int status = -1;
    RunCommand({"/usr/bin/env", "KVIZOMAT_DIR=" + folder.path().string(), kSady, "export", "00",
                (folder.path() / "set.csv").string()},
               &status);
    ASSERT_EQ(status, 0);

    const fs::path out = folder.path() / "out";
    const std::string said =
        RunCommand({"/usr/bin/env", "LANG=C.UTF-8", "HOME=" + folder.path().string(), kSoffice,
                    "-env:UserInstallation=file://" + (folder.path() / "profile").string(), "--headless",
                    "--infilter=CSV:59,34,76,1", "--convert-to", "csv:Text - txt - csv (StarCalc):59,34,76,1,,0,true",
                    "--outdir", out.string(), (folder.path() / "set.csv").string()},
                   &status);
    ASSERT_EQ(status, 0) << said;
    ASSERT_TRUE(fs::exists(out / "set.csv")) << said;
    const std::vector<std::vector<std::string>> expected = {
        {"level", "question", "A", "B", "C", "D", "correct"},
        {"3", "Kto povedal \"Veni, vidi, vici\"?", "Caesar", "Napoleon", "Šťastný", "Žltý dub", "A"},
        {"12", "Koľko je 0,5 + 0,5?", " jeden ", "dva; tri", "nič", "a, b", "D"},
    };
    EXPECT_EQ(CellsOf(folder.path() / "set.csv"), expected);
    EXPECT_EQ(CellsOf(out / "set.csv"), expected);
}

// The sets named in the built index, in its order.
std::vector<std::string> BuiltSetNames() {
    std::ifstream index(fs::path(KVIZOMAT_QUESTION_SETS_DIR) / "index.tsv");
    std::vector<std::string> names;
    for (std::string line; std::getline(index, line);) {
        if (!line.empty() && line[0] != '#') {
            const std::size_t start = line.find('\t') + 1;
            names.push_back(line.substr(start, line.find('\t', start) - start));
        }
    }
    return names;
}

TEST(SadyEndToEnd, TheCommandFindsTheBuiltSetsBesideItselfAndAddsOneToTheGameFolder) {
    // Through a link in another folder, with no game folder to enter: the
    // sets are found from the executable, not from where it was called.
    TemporaryFolder elsewhere;
    fs::create_symlink(kSady, elsewhere.path() / "kvizomat-sady");
    int status = -1;
    const std::string listing = RunCommand(
        {"/bin/sh", "-c", "cd \"$1\" && exec env HOME=/nonexistent XDG_DATA_HOME= KVIZOMAT_DIR= ./kvizomat-sady sets",
         "sh", elsewhere.path().string()},
        &status);
    EXPECT_EQ(status, 0) << listing;
    const std::vector<std::string> names = BuiltSetNames();
    if (names.empty()) {
        EXPECT_EQ(listing, "(no question sets)\n");
        return;
    }
    for (const std::string& name : names) {
        EXPECT_NE(listing.find(name + " "), std::string::npos) << listing;
    }
    TemporaryFolder folder;
    PrepareFileGameFolder(folder.path());
    const std::string said =
        RunCommand({"env", "KVIZOMAT_DIR=" + folder.path().string(), "PATH=" + (folder.path() / "empty").string(),
                    (elsewhere.path() / "kvizomat-sady").string(), "add", names.back()},
                   &status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_TRUE(said.starts_with("otazky.l00 and otazky.b00: ")) << said;
    EXPECT_NE(said.find("the game then asks for a file number: 0.\n"), std::string::npos) << said;
    const std::string check = RunCommand({"env", "KVIZOMAT_DIR=" + folder.path().string(),
                                          "PATH=" + (folder.path() / "empty").string(), kSady, "check", "0"},
                                         &status);
    EXPECT_EQ(status, 0) << check;
}

TEST(SadyEndToEnd, HelpAndVersionWithoutATerminalAndWrongArgumentsRefused) {
    int status = -1;
    const std::string help = RunCommand({kSady, "--help"}, &status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(help.starts_with("Usage: kvizomat-sady export [--comma] NN [FILE]\n")) << help;
    EXPECT_NE(help.find("KVIZOMAT_DIR"), std::string::npos) << help;
    EXPECT_EQ(RunCommand({kSady, "--version"}, &status), std::string("kvizomat-sady ") + KVIZOMAT_VERSION + "\n");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(RunCommand({"/bin/sh", "-c", "\"$0\" import 2>&1", kSady}, &status),
              "kvizomat-sady: import needs a CSV file: kvizomat-sady import FILE [NN]\n" +
                  help.substr(0, help.find("\n\n") + 1));
    EXPECT_EQ(status, 64);
}

// The export's header is the locale's language, and an import takes either
// header back; the tool's own lines follow the locale too.
TEST(SadyEndToEnd, TheHeaderAndTheLinesFollowTheMessageLocale) {
    TemporaryFolder folder;
    PrepareFileGameFolder(folder.path());
    std::ofstream(folder.path() / "set.csv", std::ios::binary) << Spreadsheet();
    auto sady = [&](const std::string& locale, const std::vector<std::string>& arguments, int* status) {
        std::vector<std::string> command = {"/bin/sh",
                                            "-c",
                                            "exec \"$@\" 2>&1",
                                            "sh",
                                            "env",
                                            "LANGUAGE=",
                                            "LC_ALL=" + locale,
                                            "KVIZOMAT_DIR=" + folder.path().string(),
                                            "PATH=" + (folder.path() / "empty").string(),
                                            kSady};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return RunCommand(command, status);
    };
    int status = -1;
    EXPECT_EQ(sady("sk_SK.UTF-8", {"import", (folder.path() / "set.csv").string()}, &status),
              "otazky.l00 a otazky.b00: 15 otázok\n");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(sady("sk_SK.UTF-8", {"check", "00"}, &status), "otazky.l00: všetkých 15 úrovní, 15 otázok; dá sa hrať\n");
    EXPECT_EQ(status, 0);
    const std::string slovak = sady("sk_SK.UTF-8", {"export", "00"}, &status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(slovak.starts_with("\xEF\xBB\xBF\"úroveň\";\"otázka\";\"A\";\"B\";\"C\";\"D\";\"správna\"\r\n"))
        << slovak;
    const std::string english = sady("C", {"export", "00"}, &status);
    EXPECT_TRUE(english.starts_with("\xEF\xBB\xBF\"level\";\"question\";\"A\";\"B\";\"C\";\"D\";\"correct\"\r\n"))
        << english;
    EXPECT_EQ(english.substr(english.find('\n')), slovak.substr(slovak.find('\n')));
    std::ofstream(folder.path() / "slovak.csv", std::ios::binary) << slovak;
    EXPECT_EQ(sady("C", {"import", (folder.path() / "slovak.csv").string()}, &status),
              "otazky.l01 and otazky.b01: 15 questions\n");
    EXPECT_EQ(sady("sk_SK.UTF-8", {"import", (folder.path() / "set.csv").string(), "05"}, &status),
              "kvizomat-sady: otazky.l05 by bol za medzerou v číslovaní: hra hľadá súbory len po prvé chýbajúce "
              "číslo, preto je ďalšie voľné číslo 02\n");
    EXPECT_EQ(status, 64);
    const std::string refused = sady("sk_SK.UTF-8", {"check"}, &status);
    EXPECT_TRUE(
        refused.starts_with("kvizomat-sady: check potrebuje číslo súboru od 00 do 98: kvizomat-sady check NN\n"
                            "Použitie: kvizomat-sady export"))
        << refused;
    EXPECT_EQ(status, 64);
}

}  // namespace
}  // namespace kvizomat::e2e
