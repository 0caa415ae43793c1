// Command-line parsing of the web server.
#include "web/server/options.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <charconv>

#include "common/console/messages.h"

namespace kvizomat::web {
namespace {

constexpr int kMostGames = 256;
constexpr int kMostConnections = 65536;

struct NamedProgram {
    Program program;
    std::string_view name;
};
constexpr NamedProgram kProgramNames[] = {
    {Program::Game, "kvizomat"},
    {Program::Setup, "setup"},
    {Program::Editor, "otazky"},
};

std::optional<int> NumberIn(std::string_view text, int lowest, int highest) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < lowest || value > highest) {
        return std::nullopt;
    }
    return value;
}

bool IsAddress(const std::string& address) {
    unsigned char bytes[16];
    return inet_pton(AF_INET, address.c_str(), bytes) == 1 || inet_pton(AF_INET6, address.c_str(), bytes) == 1;
}

// "ADDR:PORT", "[IPV6]:PORT" or ":PORT" (all of this machine's addresses).
std::optional<std::string> ParseListen(std::string_view text, ServerOptions& options) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) {
        return _("--listen wants ADDRESS:PORT, for example 127.0.0.1:8025");
    }
    std::string address(text.substr(0, colon));
    if (address.size() >= 2 && address.front() == '[' && address.back() == ']') {
        address = address.substr(1, address.size() - 2);
    }
    const std::optional<int> port = NumberIn(text.substr(colon + 1), 0, 65535);
    if (!port) {
        return _("--listen: the port must be a number from 0 to 65535");
    }
    if (address.empty()) {
        address = "0.0.0.0";
    } else if (address == "localhost") {
        address = "127.0.0.1";
    } else if (!IsAddress(address)) {
        return Fill(_("--listen: \"{1}\" is not an IP address"), {address});
    }
    options.address = address;
    options.port = *port;
    return std::nullopt;
}

std::optional<std::string> ParseAllow(std::string_view text, ServerOptions& options) {
    for (;;) {
        const std::size_t comma = text.find(',');
        const std::string_view name = text.substr(0, comma);
        const std::optional<Program> program = ProgramNamed(name);
        if (!program || *program == Program::Game) {
            return Fill(_("--allow takes setup and otazky, separated by commas; not \"{1}\""), {name});
        }
        if (std::find(options.programs.begin(), options.programs.end(), *program) == options.programs.end()) {
            options.programs.push_back(*program);
        }
        if (comma == std::string_view::npos) {
            return std::nullopt;
        }
        text = text.substr(comma + 1);
    }
}

// "/quiz" or "/quiz/": a path of plain segments, kept without its last slash.
std::optional<std::string> ParseBasePath(std::string_view text, ServerOptions& options) {
    while (text.size() > 1 && text.ends_with('/')) {
        text.remove_suffix(1);
    }
    const bool plain = std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '/' || c == '-' || c == '_' || c == '.';
    });
    if (!text.starts_with('/') || !plain || text.find("//") != std::string_view::npos ||
        text.find("/.") != std::string_view::npos) {
        return Fill(_("--base-path wants a path such as /kvizomat; not \"{1}\""), {text});
    }
    options.basePath = text == "/" ? "" : std::string(text);
    return std::nullopt;
}

}  // namespace

std::string_view NameOf(Program program) {
    for (const NamedProgram& entry : kProgramNames) {
        if (entry.program == program) {
            return entry.name;
        }
    }
    return "";
}

std::optional<Program> ProgramNamed(std::string_view name) {
    for (const NamedProgram& entry : kProgramNames) {
        if (entry.name == name) {
            return entry.program;
        }
    }
    return std::nullopt;
}

std::variant<ParsedCommandLine, std::string> ParseCommandLine(const std::vector<std::string_view>& arguments) {
    ParsedCommandLine parsed;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string_view argument = arguments[at];
        if (argument == "--help" || argument == "-h") {
            parsed.action = ParsedCommandLine::Action::Help;
            return parsed;
        }
        if (argument == "--version") {
            parsed.action = ParsedCommandLine::Action::Version;
            return parsed;
        }
        std::string_view value;
        std::string_view name = argument;
        if (const std::size_t equals = argument.find('=');
            argument.starts_with("--") && equals != std::string_view::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        } else if (name == "--listen" || name == "--folder" || name == "--allow" || name == "--max-games" ||
                   name == "--max-connections" || name == "--origin" || name == "--base-path") {
            if (at + 1 >= arguments.size()) {
                return Fill(_("{1} needs a value"), {name});
            }
            value = arguments[++at];
        }
        std::optional<std::string> error;
        if (name == "--listen") {
            error = ParseListen(value, parsed.options);
        } else if (name == "--folder") {
            if (value.empty()) {
                error = _("--folder needs a folder");
            } else {
                parsed.options.folder = std::string(value);
            }
        } else if (name == "--allow") {
            error = ParseAllow(value, parsed.options);
        } else if (name == "--max-games") {
            const std::optional<int> count = NumberIn(value, 1, kMostGames);
            if (count) {
                parsed.options.maxGames = *count;
            } else {
                error = Fill(_("--max-games wants a number from 1 to {1}"), {std::to_string(kMostGames)});
            }
        } else if (name == "--max-connections") {
            const std::optional<int> count = NumberIn(value, 1, kMostConnections);
            if (count) {
                parsed.options.maxConnections = *count;
            } else {
                error = Fill(_("--max-connections wants a number from 1 to {1}"), {std::to_string(kMostConnections)});
            }
        } else if (name == "--origin") {
            if (const std::optional<Origin> origin = ParseOrigin(value)) {
                parsed.options.origins.push_back(*origin);
            } else {
                error = Fill(_("--origin wants the page's address as a browser shows it, for example "
                               "https://quiz.example.org; not \"{1}\""),
                             {value});
            }
        } else if (name == "--base-path") {
            error = ParseBasePath(value, parsed.options);
        } else {
            error = Fill(_("unknown argument \"{1}\""), {argument});
        }
        if (error) {
            return *error;
        }
    }
    return parsed;
}

std::string UsageText() {
    return _(
        "Usage: kvizomat-web [--listen ADDRESS:PORT] [--folder DIR] [--allow setup,otazky] [--max-games N]\n"
        "                    [--max-connections N] [--origin URL] [--base-path PATH]\n"
        "\n"
        "Serves Kvizomat to web browsers: every page that is opened plays its own game.\n"
        "\n"
        "  --listen ADDRESS:PORT  where to listen (default 127.0.0.1:8025, this machine only;\n"
        "                         :8025 listens on every address, for a classroom)\n"
        "  --folder DIR           the game folder (default: the current folder if it\n"
        "                         holds kvizomat.cfg, else ~/.local/share/kvizomat, made\n"
        "                         on first use; the server's KVIZOMAT_DIR is not used)\n"
        "  --allow setup,otazky   also offer the settings program and the question editor\n"
        "  --max-games N          games at the same time (default 8)\n"
        "  --max-connections N    open connections at the same time (default 512, fewer\n"
        "                         where the descriptor limit leaves less)\n"
        "  --origin URL           the page's public address behind a reverse proxy, for\n"
        "                         example https://quiz.example.org (may be repeated)\n"
        "  --base-path PATH       serve the page under PATH, for example /kvizomat\n"
        "  --help, --version      print this or the version, and exit\n");
}

}  // namespace kvizomat::web
