// A command's run: its own two options, the folder and its check, then the
// program's main. Every failure before the program
// starts is one line on standard error, so nothing is drawn first.
#include "launcher/command.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/console/messages.h"

namespace kvizomat::launcher {
namespace {

struct UseText {
    FolderUse use;
    std::string_view usage;  // after the command's name
    const char* about;       // English, translated when shown
    const char* manual;
};

constexpr UseText kUseTexts[] = {
    {FolderUse::Game, " [/? | /prsty | /bobrik]",
     N_("Kvizomat, a Slovak quiz game: fifteen questions of rising value, three\n"
        "lifelines and a hall of fame. Only the first argument counts:\n"
        "  /?  or -?           the help and information screens\n"
        "  /prsty or -prsty    a fastest-finger round before every game\n"
        "  /bobrik or -bobrik  lifelines without limit; a winner is not recorded\n"
        "  anything else       a normal game\n"),
     N_("Keys, files and exit statuses: man kvizomat.\n")},
    {FolderUse::Settings, "",
     N_("The settings of Kvizomat: colours, the title text, the passed mark,\n"
        "sound, diacritics, where the questions come from and a start-up\n"
        "password, written to kvizomat.cfg. \"Reset do normalu\" writes the\n"
        "default settings.\n"),
     N_("Keys and files: man kvizomat-setup.\n")},
    {FolderUse::Editor, "",
     N_("The question editor of Kvizomat: adds questions to the numbered\n"
        "question files otazky.l00, otazky.l01, ... and their plain copies\n"
        "otazky.b00, ..., which the game can play.\n"),
     N_("Keys and files: man kvizomat-otazky.\n")},
};

constexpr const char* kFolderRule =
    N_("The program runs in the game folder: $KVIZOMAT_DIR when set; else the\n"
       "current folder when it holds kvizomat.cfg; else $XDG_DATA_HOME/kvizomat\n"
       "(~/.local/share/kvizomat), made on first use with the default settings\n"
       "and an empty hall of fame. kvizomat, kvizomat-setup and kvizomat-otazky\n"
       "all use the same folder.\n");

const UseText& TextFor(FolderUse use) {
    for (const UseText& text : kUseTexts) {
        if (text.use == use) {
            return text;
        }
    }
    return kUseTexts[0];
}

void ReportLine(const Command& command, const std::string& line) {
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(command.name.size()), command.name.data(), line.c_str());
}

}  // namespace

std::filesystem::path OwnFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

CommandAction ActionFor(std::span<const std::string> arguments) {
    if (arguments.empty()) {
        return CommandAction::Run;
    }
    if (arguments.front() == "--help") {
        return CommandAction::Help;
    }
    if (arguments.front() == "--version") {
        return CommandAction::Version;
    }
    return CommandAction::Run;
}

std::string HelpText(const Command& command) {
    const UseText& text = TextFor(command.use);
    // TRANSLATORS: {1} is the command, {2} its arguments; keep the second
    // line's indent under the first line's command.
    std::string help = Fill(_("Usage: {1}{2}\n"
                              "       {1} --help | --version\n"),
                            {command.name, text.usage});
    help += _(text.about);
    help += '\n';
    help += _(kFolderRule);
    help += _(text.manual);
    return help;
}

int RunCommand(const Command& command, int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    switch (ActionFor(arguments)) {
    case CommandAction::Help: std::fputs(HelpText(command).c_str(), stdout); return std::fflush(stdout) == 0 ? 0 : 1;
    case CommandAction::Version:
        std::printf("%.*s %.*s\n", static_cast<int>(command.name.size()), command.name.data(),
                    static_cast<int>(command.version.size()), command.version.data());
        return std::fflush(stdout) == 0 ? 0 : 1;
    case CommandAction::Run: break;
    }

    if (const FolderResult entered = EnterGameFolder(command.use); !entered.folder) {
        ReportLine(command, entered.errorLine);
        return entered.status;
    }

    // The command's own name first: the program's lines then name what the
    // player typed.
    std::vector<char*> programArguments;
    std::string programName(command.name);
    programArguments.push_back(programName.data());
    for (int index = 1; index < argc; ++index) {
        programArguments.push_back(argv[index]);
    }
    programArguments.push_back(nullptr);
    return command.program(argc, programArguments.data());
}

}  // namespace kvizomat::launcher
