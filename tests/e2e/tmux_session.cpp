// tmux driven through its command line, one server per session.
#include "e2e/tmux_session.h"

#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace kvizomat::e2e {
namespace {

constexpr auto kPollInterval = 20ms;

}  // namespace

std::string RunCommand(const std::vector<std::string>& arguments, int* status) {
    int output[2];
    if (pipe(output) != 0) {
        throw std::runtime_error("pipe failed");
    }
    const pid_t child = fork();
    if (child == 0) {
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        close(output[1]);
        std::vector<char*> argv;
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(output[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t got = read(output[0], buffer, sizeof buffer); got > 0; got = read(output[0], buffer, sizeof buffer)) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    close(output[0]);
    int waited = 0;
    waitpid(child, &waited, 0);
    if (status != nullptr) {
        *status = WIFEXITED(waited) ? WEXITSTATUS(waited) : -1;
    }
    return text;
}

namespace {

std::string ServerName() {
    // Unique among the sessions of one test process too.
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return "kvizomat-e2e-" + std::to_string(getpid()) + "-" + std::to_string(ticks);
}

std::string TrimRows(const std::string& text) {
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end;
        std::string row = text.substr(start, end - start);
        row.erase(row.find_last_not_of(' ') + 1);
        out += row + "\n";
        start = end + 1;
    }
    while (out.size() >= 2 && out.ends_with("\n\n")) {
        out.pop_back();
    }
    return out;
}

// tmux marks an ended program with a notice on the pane's last row.
std::string WithoutDeadNotice(std::string text) {
    const std::size_t notice = text.rfind("Pane is dead");
    if (notice != std::string::npos) {
        const std::size_t lineStart = text.rfind('\n', notice);
        text.erase(lineStart == std::string::npos ? 0 : lineStart + 1);
    }
    return text;
}

}  // namespace

TmuxSession::TmuxSession(const Launch& launch) : server_(ServerName()) {
    // Options are set before the session exists, so that even a program
    // that ends at once leaves its pane and status behind.
    std::vector<std::string> create = {"start-server", ";", "set-option", "-g", "remain-on-exit", "on", ";"};
    if (!launch.terminal.empty()) {
        create.insert(create.end(), {"set-option", "-g", "default-terminal", launch.terminal, ";"});
    }
    create.insert(create.end(), {"new-session", "-d", "-x", std::to_string(launch.columns), "-y",
                                 std::to_string(launch.rows), "-e", "LANG=C.UTF-8"});
    for (const std::string& variable : launch.environment) {
        create.insert(create.end(), {"-e", variable});
    }
#ifdef KVIZOMAT_FAKETIME_LIBRARY
    if (launch.speedUp > 1) {
        fakeTime_ = true;
        create.insert(create.end(), {"-e", std::string("KVIZOMAT_E2E_CHILD_LD_PRELOAD=") + KVIZOMAT_FAKETIME_LIBRARY,
                                     "-e", "KVIZOMAT_E2E_CHILD_FAKETIME=+0 x" + std::to_string(launch.speedUp)});
        // A sanitizer build refuses a library preloaded before its runtime
        // unless told otherwise, whoever starts the test.
        const char* sanitizerOptions = std::getenv("ASAN_OPTIONS");
        create.insert(create.end(),
                      {"-e", std::string("KVIZOMAT_E2E_CHILD_ASAN_OPTIONS=") +
                                 (sanitizerOptions != nullptr ? sanitizerOptions : "") + ":verify_asan_link_order=0"});
    }
#endif
    if (!launch.workingDirectory.empty()) {
        create.insert(create.end(), {"-c", launch.workingDirectory.string()});
    }
    create.insert(create.end(), {"--", KVIZOMAT_E2E_LAUNCHER, (control_.path() / "status").string(), launch.afterExit});
    create.insert(create.end(), launch.command.begin(), launch.command.end());
    int status = 0;
    std::vector<std::string> arguments = {"tmux", "-L", server_, "-f", "/dev/null"};
    arguments.insert(arguments.end(), create.begin(), create.end());
    RunCommand(arguments, &status);
    if (status != 0) {
        throw std::runtime_error("tmux could not start the session");
    }
}

TmuxSession::~TmuxSession() {
    // A destructor that throws while a failed check unwinds ends the whole
    // test program; a server that could not be asked to end is reported
    // and left instead.
    try {
        const int program = fakeTime_ ? ProgramPid() : 0;
        int status = 0;
        RunCommand({"tmux", "-L", server_, "kill-server"}, &status);
        if (program > 0) {
            // faketime keeps files in /dev/shm that a killed program leaves.
            std::error_code ignored;
            for (const char* name : {"/dev/shm/faketime_shm_", "/dev/shm/sem.faketime_sem_"}) {
                std::filesystem::remove(name + std::to_string(program), ignored);
            }
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "tmux server %s not ended: %s\n", server_.c_str(), failure.what());
    }
}

std::string TmuxSession::Tmux(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"tmux", "-L", server_});
    return RunCommand(arguments);
}

bool TmuxSession::WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return true;
}

bool TmuxSession::WaitForText(std::string_view text, std::chrono::milliseconds timeout) {
    return WaitUntil([&] { return Capture().find(text) != std::string::npos; }, timeout);
}

bool TmuxSession::WaitForTextGone(std::string_view text, std::chrono::milliseconds timeout) {
    return WaitUntil([&] { return Capture().find(text) == std::string::npos; }, timeout);
}

void TmuxSession::SendKeys(std::initializer_list<std::string_view> keys) {
    std::vector<std::string> arguments = {"send-keys"};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    Tmux(arguments);
}

void TmuxSession::SendText(std::string_view utf8) { Tmux({"send-keys", "-l", std::string(utf8)}); }

void TmuxSession::SendBytes(std::string_view bytes) {
    std::vector<std::string> arguments = {"send-keys", "-H"};
    for (const char byte : bytes) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(byte));
        arguments.emplace_back(hex);
    }
    Tmux(arguments);
}

void TmuxSession::Resize(int columns, int rows) {
    Tmux({"resize-window", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

int TmuxSession::ProgramPid() {
    const int panePid = std::atoi(Format("#{pane_pid}").c_str());
    std::ifstream children("/proc/" + std::to_string(panePid) + "/task/" + std::to_string(panePid) + "/children");
    int child = 0;
    children >> child;
    return child;
}

void TmuxSession::Signal(int signal) {
    const int pid = ProgramPid();
    if (pid > 0) {
        kill(pid, signal);
    }
}

std::string TmuxSession::Capture() { return TrimRows(Tmux({"capture-pane", "-p"})); }

StyledCapture TmuxSession::CaptureStyled() { return StyledCapture::Parse(Tmux({"capture-pane", "-p", "-e", "-N"})); }

std::string TmuxSession::CaptureAll() {
    return TrimRows(WithoutDeadNotice(Tmux({"capture-pane", "-p", "-S", "-", "-E", "-"})));
}

std::string TmuxSession::CaptureAllJoined() {
    return TrimRows(WithoutDeadNotice(Tmux({"capture-pane", "-p", "-J", "-S", "-", "-E", "-"})));
}

StyledCapture TmuxSession::CaptureAllStyled() {
    return StyledCapture::Parse(WithoutDeadNotice(Tmux({"capture-pane", "-p", "-e", "-N", "-S", "-", "-E", "-"})));
}

std::optional<ExitStatus> TmuxSession::WaitForExit(std::chrono::milliseconds timeout) {
    const std::filesystem::path statusFile = control_.path() / "status";
    std::string written;
    const bool ended = WaitUntil(
        [&] {
            std::ifstream file(statusFile);
            written.assign(std::istreambuf_iterator<char>(file), {});
            return !written.empty() && Format("#{pane_dead}") == "1";
        },
        timeout);
    if (!ended) {
        return std::nullopt;
    }
    ExitStatus status;
    long long ran = 0;
    std::istringstream(written) >> status.code >> status.signal >> ran;
    status.ran = std::chrono::milliseconds(ran);
    return status;
}

std::string TmuxSession::Format(std::string_view format) {
    std::string value = Tmux({"display-message", "-p", std::string(format)});
    while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) {
        value.pop_back();
    }
    return value;
}

TemporaryFolder::TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kvizomat-e2e-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace kvizomat::e2e
