// Runs a program in a tmux pane for the end-to-end harness: records how it
// ended (exit status, or the signal that killed it) and how long it ran on
// the real clock in a file, because tmux's own record is not always there
// when a pane has ended and a test's own clock would count tmux's start
// too, then runs the test's shell commands in the same pane.
//
//   e2e_launcher STATUS-FILE AFTER-EXIT PROGRAM [ARGUMENT ...]
//
// Variables named KVIZOMAT_E2E_CHILD_NAME reach the program alone, as NAME:
// a preloaded library (faketime) must not be in the launcher, whose end by
// a signal would leave that library's files behind.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kChildPrefix = "KVIZOMAT_E2E_CHILD_";

void MoveChildVariables() {
    std::vector<std::string> moved;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string_view entry = *variable;
        if (entry.starts_with(kChildPrefix)) {
            moved.emplace_back(entry.substr(kChildPrefix.size()));
        }
    }
    for (const std::string& entry : moved) {
        const std::size_t equals = entry.find('=');
        setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(), 1);
        unsetenv((std::string(kChildPrefix) + entry.substr(0, equals)).c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("usage: e2e_launcher STATUS-FILE AFTER-EXIT PROGRAM [ARGUMENT ...]\n", stderr);
        return 2;
    }
    const std::string statusFile = argv[1];
    const std::string afterExit = argv[2];
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        MoveChildVariables();
        execvp(argv[3], argv + 3);
        std::perror(argv[3]);
        _exit(127);
    }
    // A Ctrl+C that comes as the program ends is not for the launcher or
    // the commands after it; the program got its own disposition at fork.
    std::signal(SIGINT, SIG_IGN);
    int waited = 0;
    while (waitpid(child, &waited, 0) < 0 && errno == EINTR) {
    }
    const auto ran = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    const int signal = WIFSIGNALED(waited) ? WTERMSIG(waited) : 0;
    const int code = signal != 0 ? 128 + signal : WEXITSTATUS(waited);
    const std::string partial = statusFile + ".part";
    // Only a whole record takes the status file's name: the harness takes
    // a missing one for a program that has not ended.
    if (std::FILE* file = std::fopen(partial.c_str(), "w")) {
        const bool written = std::fprintf(file, "%d %d %lld\n", code, signal, static_cast<long long>(ran.count())) > 0;
        if (std::fclose(file) != 0 || !written || std::rename(partial.c_str(), statusFile.c_str()) != 0) {
            std::perror(statusFile.c_str());
        }
    }
    if (!afterExit.empty()) {
        // The commands see the program's status as $status.
        const std::string script = "status=" + std::to_string(code) + "\n" + afterExit + "\nexit $status";
        execl("/bin/sh", "sh", "-c", script.c_str(), static_cast<char*>(nullptr));
    }
    return code;
}
