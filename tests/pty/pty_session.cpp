// The pseudo-terminal runner: forkpty, a poll loop over the master side,
// and wait4 for the program's status and resource use.
#include "tests/pty/pty_session.h"

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <stdexcept>

namespace kvizomat::pty {
namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void ExecInChild(const PtyLaunch& launch) {
    if (!launch.workingDirectory.empty() && ::chdir(launch.workingDirectory.c_str()) != 0) {
        _exit(126);
    }
    ::setenv("TERM", "xterm-256color", 1);
    ::setenv("LANG", "C.UTF-8", 1);
    for (const std::string& setting : launch.environment) {
        const std::size_t equals = setting.find('=');
        ::setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1);
    }
    std::vector<char*> argv;
    for (const std::string& argument : launch.command) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    _exit(127);
}

}  // namespace

PtySession::PtySession(const PtyLaunch& launch) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(launch.columns);
    size.ws_row = static_cast<unsigned short>(launch.rows);
    started_ = Clock::now();
    pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) {
        throw std::runtime_error("forkpty failed");
    }
    if (pid_ == 0) {
        ExecInChild(launch);
    }
}

PtySession::~PtySession() {
    if (!ended_ && pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) {
        ::close(master_);
    }
}

bool PtySession::ReadSome(std::chrono::milliseconds wait) {
    pollfd watched{master_, POLLIN, 0};
    const int ready = ::poll(&watched, 1, static_cast<int>(wait.count()));
    if (ready <= 0) {
        return true;
    }
    char buffer[65536];
    const ssize_t got = ::read(master_, buffer, sizeof buffer);
    if (got > 0) {
        output_.append(buffer, static_cast<std::size_t>(got));
        readSizes_.push_back(static_cast<std::size_t>(got));
        return true;
    }
    // EIO: the program and every other holder of the terminal are gone.
    return got < 0 && errno == EINTR;
}

bool PtySession::ReadUntil(const std::function<bool(std::string_view)>& done, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (!done(output_)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0 || !ReadSome(std::min(left, std::chrono::milliseconds{50}))) {
            return done(output_);
        }
    }
    return true;
}

bool PtySession::ReadUntilContains(std::string_view text, std::chrono::milliseconds timeout) {
    return ReadUntil([text](std::string_view output) { return output.find(text) != std::string_view::npos; }, timeout);
}

void PtySession::ReadUntilQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    std::size_t seen = output_.size();
    auto lastChange = Clock::now();
    while (Clock::now() < deadline && Clock::now() - lastChange < quiet) {
        if (!ReadSome(std::chrono::milliseconds{10})) {
            return;
        }
        if (output_.size() != seen) {
            seen = output_.size();
            lastChange = Clock::now();
        }
    }
}

void PtySession::Send(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(master_, bytes.data(), bytes.size());
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::runtime_error("write to the terminal failed");
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
}

void PtySession::Signal(int signal) { ::kill(pid_, signal); }

void PtySession::HangUp() {
    if (master_ >= 0) {
        ::close(master_);
        master_ = -1;
    }
}

std::optional<PtyExit> PtySession::WaitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        PtyExit exit;
        int status = 0;
        const pid_t waited = ::wait4(pid_, &status, WNOHANG, &exit.usage);
        if (waited == pid_) {
            ended_ = true;
            // What the program wrote just before it ended is still there.
            for (std::size_t before = std::string::npos; before != output_.size();) {
                before = output_.size();
                if (!ReadSome(std::chrono::milliseconds{0})) {
                    break;
                }
            }
            exit.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
            exit.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + exit.signal;
            return exit;
        }
        if (Clock::now() >= deadline) {
            return std::nullopt;
        }
        ReadSome(std::chrono::milliseconds{10});
    }
}

}  // namespace kvizomat::pty
