// The Debian package as a player gets it: built by CPack from this build
// tree, installed with dpkg into a throwaway root, played from a fresh home
// in any folder, and removed again without a trace.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/e2e_support.h"

namespace kvizomat::e2e {
namespace {

namespace fs = std::filesystem;

std::string FileBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Every file below the root, as sorted relative paths.
std::vector<std::string> FilesBelow(const fs::path& root) {
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_directory()) {
            files.push_back(fs::relative(entry.path(), root).string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// What a shell command wrote on its standard error, and its status.
std::string ErrorsOf(const std::string& command, const fs::path& scratch, int* status) {
    const fs::path errors = scratch / "errors.txt";
    RunCommand({"/bin/sh", "-c", command + " >/dev/null 2>'" + errors.string() + "'"}, status);
    return FileBytes(errors);
}

class Package : public ::testing::Test {
protected:
    void SetUp() override {
        if (!KVIZOMAT_WITH_WEB) {
            GTEST_SKIP() << "the package holds the web page and kvizomat-web, which this build leaves out";
        }
        int status = 0;
        RunCommand({KVIZOMAT_CPACK, "-G", "DEB", "--config", KVIZOMAT_CPACK_CONFIG, "-B", packages_.string()}, &status);
        ASSERT_EQ(status, 0) << "cpack failed";
        for (const fs::directory_entry& entry : fs::directory_iterator(packages_)) {
            if (entry.path().extension() == ".deb") {
                package_ = entry.path();
            }
        }
        ASSERT_FALSE(package_.empty());
        // An empty dpkg database of its own: the machine's stays untouched.
        fs::create_directories(root_ / "var/lib/dpkg/info");
        fs::create_directories(root_ / "var/lib/dpkg/updates");
        std::ofstream(root_ / "var/lib/dpkg/status").flush();
    }

    std::vector<std::string> Dpkg(std::vector<std::string> arguments, int* status) const {
        arguments.insert(arguments.begin(), {"dpkg", "--root=" + root_.string(), "--log=/dev/null", "--force-not-root",
                                             "--force-depends", "--path-include=*"});
        RunCommand(arguments, status);
        return arguments;
    }

    TemporaryFolder scratch_;
    fs::path packages_ = scratch_.path() / "packages";
    fs::path root_ = scratch_.path() / "root";
    fs::path home_ = scratch_.path() / "home";
    fs::path elsewhere_ = scratch_.path() / "elsewhere";
    fs::path package_;
};

TEST_F(Package, DeclaresItsLibrariesAndHoldsTheCommandsProgramsAndManualPagesOnly) {
    const std::string depends = RunCommand({"dpkg-deb", "--field", package_.string(), "Depends"});
    // The web server's library comes with it; so do the libraries loaded by
    // name (libcrypto, libasound), which no tool finds in the programs, with
    // the versions the programs need. The page's font is in the package.
    for (const char* library :
         {"libncursesw6", "libssl3 (>= 3.0.0)", "libasound2 (>= 1.0.16)", "libwebsockets17", "libcsv3"}) {
        EXPECT_NE(depends.find(library), std::string::npos) << library << " in " << depends;
    }
    EXPECT_EQ(depends.find("fonts-dejavu"), std::string::npos) << depends;
    EXPECT_EQ(depends.find("gtest"), std::string::npos) << depends;

    int status = 0;
    Dpkg({"--install", package_.string()}, &status);
    ASSERT_EQ(status, 0);
    std::vector<std::string> installed;
    for (const std::string& file : FilesBelow(root_)) {
        if (!file.starts_with("var/lib/dpkg")) {
            installed.push_back(file);
        }
    }
    // Laid out as Debian lays out its games: the commands in /usr/games.
    std::vector<std::string> expected = {
        "usr/games/kvizomat",
        "usr/games/kvizomat-otazky",
        "usr/games/kvizomat-sady",
        "usr/games/kvizomat-setup",
        "usr/games/kvizomat-web",
        "usr/libexec/kvizomat/kvizomat",
        "usr/libexec/kvizomat/otazky",
        "usr/libexec/kvizomat/setup",
        "usr/share/applications/kvizomat.desktop",
        "usr/share/doc/kvizomat/README.Debian",
        "usr/share/doc/kvizomat/changelog.Debian.gz",
        "usr/share/doc/kvizomat/copyright",
        "usr/share/icons/hicolor/scalable/apps/kvizomat.svg",
        "usr/share/doc/kvizomat/nginx-kvizomat.conf",
        "usr/share/kvizomat/web/favicon.png",
        "usr/share/kvizomat/web/index.html",
        "usr/share/kvizomat/web/kvizomat-mono.ttf",
        "usr/share/kvizomat/web/kvizomat.css",
        "usr/share/kvizomat/web/kvizomat.js",
        "usr/share/kvizomat/web/kvizomat.svg",
        "usr/share/kvizomat/web/licenses.txt",
        "usr/share/kvizomat/web/xterm.css",
        "usr/share/kvizomat/web/xterm.mjs",
        "usr/share/lintian/overrides/kvizomat",
        "usr/share/man/man6/kvizomat-otazky.6.gz",
        "usr/share/man/man6/kvizomat-sady.6.gz",
        "usr/share/man/man6/kvizomat-setup.6.gz",
        "usr/share/man/man6/kvizomat-web.6.gz",
        "usr/share/man/man6/kvizomat.6.gz",
        "usr/share/man/sk/man6/kvizomat-otazky.6.gz",
        "usr/share/man/sk/man6/kvizomat-sady.6.gz",
        "usr/share/man/sk/man6/kvizomat-setup.6.gz",
        "usr/share/man/sk/man6/kvizomat-web.6.gz",
        "usr/share/man/sk/man6/kvizomat.6.gz",
        "usr/share/locale/sk/LC_MESSAGES/kvizomat.mo",
    };
    for (const char* size : {"16", "22", "24", "32", "48", "64", "128", "256"}) {
        expected.push_back(std::string("usr/share/icons/hicolor/") + size + "x" + size + "/apps/kvizomat.png");
    }
    // The question sets as this tree built them.
    for (const fs::directory_entry& entry : fs::directory_iterator(KVIZOMAT_QUESTION_SETS_DIR)) {
        expected.push_back("usr/share/kvizomat/sets/" + entry.path().filename().string());
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(installed, expected);

    // The installed kvizomat-sady finds the installed sets, as the build
    // tree's finds the built ones.
    int listedInstalled = -1;
    int listedBuilt = -1;
    const std::string installedSets = RunCommand(
        {"env", "KVIZOMAT_DIR=" + scratch_.path().string(), (root_ / "usr/games/kvizomat-sady").string(), "sets"},
        &listedInstalled);
    const std::string builtSets =
        RunCommand({"env", "KVIZOMAT_DIR=" + scratch_.path().string(), KVIZOMAT_SADY, "sets"}, &listedBuilt);
    EXPECT_EQ(listedInstalled, 0) << installedSets;
    EXPECT_EQ(listedBuilt, 0) << builtSets;
    EXPECT_EQ(installedSets, builtSets);

    // The installed commands take their translations from the installed
    // catalogue.
    int checked = 0;
    const std::string slovak = RunCommand(
        {"/bin/sh", "-c", "exec \"$@\" 2>&1", "sh", "env", "LANGUAGE=", "LC_ALL=sk_SK.UTF-8",
         "KVIZOMAT_DIR=" + (scratch_.path() / "missing").string(), (root_ / "usr/games/kvizomat-setup").string()},
        &checked);
    EXPECT_EQ(slovak, "kvizomat-setup: " + (scratch_.path() / "missing").string() +
                          ": Adresár alebo súbor neexistuje (chyba 2); KVIZOMAT_DIR musí byť cesta k priečinku\n");
    EXPECT_EQ(checked, 2);

    // Installed stripped, as Debian ships programs.
    const std::string symbols = RunCommand({"/bin/sh", "-c", "readelf -S \"$0\" | grep -c '\\.symtab' || true",
                                            (root_ / "usr/libexec/kvizomat/kvizomat").string()});
    EXPECT_EQ(symbols, "0\n");

    Dpkg({"--remove", "kvizomat"}, &status);
    EXPECT_EQ(status, 0);
    std::vector<std::string> left;
    for (const std::string& file : FilesBelow(root_)) {
        if (!file.starts_with("var/lib/dpkg")) {
            left.push_back(file);
        }
    }
    EXPECT_EQ(left, std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(root_ / "usr"));
}

TEST_F(Package, TheMenuEntryAndTheDocumentsAreAsDebianWantsThem) {
    int status = 0;
    Dpkg({"--install", package_.string()}, &status);
    ASSERT_EQ(status, 0);
    const fs::path entry = root_ / "usr/share/applications/kvizomat.desktop";
    // desktop-file-validate says nothing of an entry without fault.
    const std::string validated =
        RunCommand({"/bin/sh", "-c", "desktop-file-validate \"$0\" 2>&1", entry.string()}, &status);
    EXPECT_EQ(status, 0) << validated;
    EXPECT_EQ(validated, "");
    // The entry starts the game in a terminal, by the command and icon the
    // package holds, in both languages.
    const std::string text = FileBytes(entry);
    for (const char* line : {"\nExec=kvizomat\n", "\nIcon=kvizomat\n", "\nTerminal=true\n", "\nName=Kvizomat\n",
                             "\nName[sk]=", "\nComment=", "\nComment[sk]="}) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
    EXPECT_TRUE(fs::exists(root_ / "usr/games/kvizomat"));
    EXPECT_TRUE(fs::exists(root_ / "usr/share/icons/hicolor/scalable/apps/kvizomat.svg"));

    // The copyright file in Debian's machine-readable form, for the game and
    // for the xterm.js it bundles.
    const std::string copyright = FileBytes(root_ / "usr/share/doc/kvizomat/copyright");
    EXPECT_TRUE(copyright.starts_with("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"));
    for (const char* paragraph : {"\nFiles: *\nCopyright: 2026-2027 The Kvizomat developers\nLicense: Expat\n",
                                  "\nFiles: web/node_modules/@xterm/xterm/*\n", "The xterm.js authors",
                                  "\nLicense: Expat\n Permission is hereby granted"}) {
        EXPECT_NE(copyright.find(paragraph), std::string::npos) << paragraph;
    }
    // The changelog names the package's version and maintainer.
    const fs::path changelog = scratch_.path() / "changelog";
    RunCommand({"/bin/sh", "-c", "gzip -dc \"$0\" > \"$1\"",
                (root_ / "usr/share/doc/kvizomat/changelog.Debian.gz").string(), changelog.string()});
    for (const char* field : {"Version", "Maintainer"}) {
        const std::string fromChangelog =
            RunCommand({"dpkg-parsechangelog", "-l", changelog.string(), "--show-field", field}, &status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(fromChangelog, RunCommand({"dpkg-deb", "--field", package_.string(), field})) << field;
    }
}

TEST_F(Package, TheManualPagesRenderWithoutWarningsInBothLanguages) {
    int status = 0;
    Dpkg({"--install", package_.string()}, &status);
    ASSERT_EQ(status, 0);
    const std::string manuals = (root_ / "usr/share/man").string();
    struct Case {
        const char* language;
        const char* page;
        const char* heading;  // the first section's title
    };
    const Case cases[] = {
        {"en", "kvizomat", "NAME"},       {"en", "kvizomat-setup", "NAME"},  {"en", "kvizomat-otazky", "NAME"},
        {"sk", "kvizomat", "NÁZOV"},      {"sk", "kvizomat-setup", "NÁZOV"}, {"sk", "kvizomat-otazky", "NÁZOV"},
        {"en", "kvizomat-web", "NAME"},   {"sk", "kvizomat-web", "NÁZOV"},   {"en", "kvizomat-sady", "NAME"},
        {"sk", "kvizomat-sady", "NÁZOV"},
    };
    for (const Case& c : cases) {
        // The English pages are found by name, as a player asks for them;
        // man takes the Slovak ones by name only in a Slovak locale, which
        // a test machine need not have, so they are opened by their path,
        // in UTF-8 as a Slovak player's locale is.
        const std::string language = c.language;
        const std::string command =
            "LANG=C.UTF-8 MANWIDTH=80 man --warnings " +
            (language == "en" ? "-M '" + manuals + "' 6 " + c.page
                              : "-l '" + manuals + "/" + language + "/man6/" + c.page + ".6.gz'");
        EXPECT_EQ(ErrorsOf(command, scratch_.path(), &status), "") << c.language << " " << c.page;
        EXPECT_EQ(status, 0) << c.language << " " << c.page;
        const std::string text = RunCommand({"/bin/sh", "-c", command + " 2>/dev/null"});
        EXPECT_NE(text.find(std::string("\n") + c.heading + "\n"), std::string::npos) << c.language << " " << c.page;
        EXPECT_NE(text.find("KVIZOMAT_DIR"), std::string::npos) << c.language << " " << c.page;
    }
    // The sources are what got installed.
    EXPECT_EQ(RunCommand({"gzip", "-dc", (root_ / "usr/share/man/sk/man6/kvizomat.6.gz").string()}),
              FileBytes(fs::path(KVIZOMAT_MAN_SOURCES) / "sk" / "kvizomat.6"));
}

TEST_F(Package, AFreshHomePlaysAnywhereAndTheEditorsFileLandsInTheSameFolder) {
    int status = 0;
    Dpkg({"--install", package_.string()}, &status);
    ASSERT_EQ(status, 0);
    fs::create_directories(home_);
    fs::create_directories(elsewhere_);
    const fs::path playerFolder = home_ / ".local/share/kvizomat";
    // The test's own variables must not choose the folder.
    const std::vector<std::string> environment = {"HOME=" + home_.string(), "XDG_DATA_HOME=", "KVIZOMAT_DIR="};

    {
        Launch launch;
        launch.command = {(root_ / "usr/games/kvizomat").string()};
        launch.workingDirectory = elsewhere_;
        launch.environment = environment;
        TmuxSession game(launch);
        ASSERT_TRUE(game.WaitForText("A ty:")) << game.CaptureAll();
        EXPECT_EQ(FileBytes(playerFolder / "kvizomat.cfg"), DefaultSettingsText());
        EXPECT_TRUE(fs::exists(playerFolder / "kvizomat.lhm"));
        EXPECT_EQ(fs::file_size(playerFolder / "kvizomat.lhm"), 0u);
        game.SendKeys({"C-c"});
        const std::optional<ExitStatus> ended = game.WaitForExit();
        ASSERT_TRUE(ended);
        EXPECT_EQ(ended->code, 130);
    }

    {
        Launch launch;
        // No folder of the search path may lend the editor a question file.
        launch.command = {"/usr/bin/env", "PATH=" + (elsewhere_ / "empty").string(),
                          (root_ / "usr/games/kvizomat-otazky").string()};
        launch.workingDirectory = elsewhere_;
        launch.environment = environment;
        TmuxSession editor(launch);
        ASSERT_TRUE(editor.WaitForText("vytvorenie noveho súboru:")) << editor.CaptureAll();
        editor.SendText("n");
        editor.SendKeys({"Enter"});
        ASSERT_TRUE(editor.WaitForText("Zadaj cislo otazky ktore chces doplnit:")) << editor.Capture();
        editor.SendKeys({"C-c"});
        ASSERT_TRUE(editor.WaitForExit());
    }
    // kvizomat-sady, started anywhere, finds the editor's file in the same folder.
    int listed = -1;
    const std::string listing =
        RunCommand({"/bin/sh", "-c",
                    "cd \"$1\" && exec env HOME=\"$2\" XDG_DATA_HOME= KVIZOMAT_DIR= PATH=\"$1/empty\" \"$3\" list",
                    "sh", elsewhere_.string(), home_.string(), (root_ / "usr/games/kvizomat-sady").string()},
                   &listed);
    EXPECT_EQ(listed, 0) << listing;
    EXPECT_NE(listing.find("incomplete  otazky.l00\n"), std::string::npos) << listing;
    EXPECT_TRUE(fs::exists(playerFolder / "otazky.l00"));
    EXPECT_TRUE(fs::is_empty(elsewhere_));
    // Nothing but the player's folder was made in the home.
    EXPECT_EQ(FilesBelow(home_),
              (std::vector<std::string>{".local/share/kvizomat/kvizomat.cfg", ".local/share/kvizomat/kvizomat.lhm",
                                        ".local/share/kvizomat/otazky.l00"}));
}

}  // namespace
}  // namespace kvizomat::e2e
