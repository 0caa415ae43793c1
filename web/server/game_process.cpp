// forkpty, the child's clean start, and hang-ups.
#include "web/server/game_process.h"

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <unistd.h>

#include <utility>

#include "common/console/terminal/sound_backend.h"

namespace kvizomat::web {
namespace {

constexpr unsigned short kColumns = 80;
constexpr unsigned short kRows = 25;

bool Replaced(std::string_view entry) {
    // The terminal's size comes from the pseudo-terminal, never from these.
    // The programs look for question files along PATH as well as in their
    // folder: a game a visitor drives gets none, so that it reads and
    // appends to the game folder's files only, never to one that the
    // server's own PATH leads to.
    for (const std::string_view name : {"TERM=", "COLUMNS=", "LINES=", "KVIZOMAT_TONES=", "KVIZOMAT_DIR=", "PATH="}) {
        if (entry.starts_with(name)) {
            return true;
        }
    }
    return false;
}

[[noreturn]] void RunInChild(const GameLaunch& launch, const std::vector<std::string>& environment) {
    // The server blocks the signals it reads from a descriptor.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    for (const int signal : {SIGHUP, SIGINT, SIGTERM, SIGCHLD, SIGPIPE, SIGQUIT}) {
        ::signal(signal, SIG_DFL);
    }
    // Nothing of the server (its sockets, other games' terminals) leaks in.
    close_range(3, ~0U, 0);
    // The command enters the game folder itself, by the rule it shares with
    // the server, from the absolute KVIZOMAT_DIR given.
    std::vector<char*> envp;
    for (const std::string& entry : environment) {
        envp.push_back(const_cast<char*>(entry.c_str()));
    }
    envp.push_back(nullptr);
    const std::string name = launch.program.filename().string();
    std::vector<char*> argv{const_cast<char*>(name.c_str())};
    for (const std::string& argument : launch.arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    execve(launch.program.c_str(), argv.data(), envp.data());
    _exit(127);
}

}  // namespace

std::vector<std::string> GameEnvironment(char** serverEnvironment, const std::optional<std::filesystem::path>& folder) {
    std::vector<std::string> environment;
    for (char** entry = serverEnvironment; entry != nullptr && *entry != nullptr; ++entry) {
        if (!Replaced(*entry)) {
            environment.emplace_back(*entry);
        }
    }
    environment.emplace_back("TERM=xterm-256color");
    environment.push_back(std::string(kTonesVariable) + "=" + std::string(kTonesToTerminal));
    if (folder) {
        environment.push_back("KVIZOMAT_DIR=" + folder->string());
    }
    return environment;
}

std::optional<GameProcess> GameProcess::Start(const GameLaunch& launch) {
    // Built before the fork: the child only calls what is safe there.
    const std::vector<std::string> environment = GameEnvironment(environ, launch.folder);
    winsize size{};
    size.ws_col = kColumns;
    size.ws_row = kRows;
    int terminal = -1;
    const pid_t pid = forkpty(&terminal, nullptr, nullptr, &size);
    if (pid < 0) {
        return std::nullopt;
    }
    if (pid == 0) {
        RunInChild(launch, environment);
    }
    fcntl(terminal, F_SETFL, fcntl(terminal, F_GETFL) | O_NONBLOCK);
    fcntl(terminal, F_SETFD, FD_CLOEXEC);
    return GameProcess(pid, terminal);
}

GameProcess::GameProcess(GameProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), terminal_(std::exchange(other.terminal_, -1)) {}

GameProcess::~GameProcess() {
    if (terminal_ >= 0) {
        close(terminal_);
    }
}

int GameProcess::ReleaseTerminal() { return std::exchange(terminal_, -1); }

// A child that has not yet made its session has no group of its own: the
// signal then goes to it alone, and ends it before it starts the program.
void GameProcess::HangUp() const {
    if (pid_ > 0 && kill(-pid_, SIGHUP) != 0) {
        kill(pid_, SIGHUP);
    }
}

void GameProcess::Kill() const {
    if (pid_ > 0 && kill(-pid_, SIGKILL) != 0) {
        kill(pid_, SIGKILL);
    }
}

}  // namespace kvizomat::web
