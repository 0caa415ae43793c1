// One program on a pseudo-terminal of 80×25, in a session of its own so that
// a hang-up reaches it and everything it started.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kvizomat::web {

struct GameLaunch {
    std::filesystem::path program;
    std::optional<std::filesystem::path> folder;  // KVIZOMAT_DIR: an absolute path
    std::vector<std::string> arguments;           // after the program's name
};

class GameProcess {
public:
    // Starts the program; nothing when the pseudo-terminal cannot be had.
    static std::optional<GameProcess> Start(const GameLaunch& launch);

    GameProcess(GameProcess&& other) noexcept;
    GameProcess& operator=(GameProcess&&) = delete;
    GameProcess(const GameProcess&) = delete;
    ~GameProcess();

    pid_t Pid() const { return pid_; }
    // The master side, non-blocking. Owned here until Release.
    int Terminal() const { return terminal_; }
    // Hands the master side to whoever closes it from now on.
    int ReleaseTerminal();

    // SIGHUP to the program's process group, as a closed terminal would send.
    void HangUp() const;
    void Kill() const;

private:
    GameProcess(pid_t pid, int terminal) : pid_(pid), terminal_(terminal) {}

    pid_t pid_;
    int terminal_;
};

// The environment of a game: the server's, with the terminal type of the
// page, the tones announced to it, and the game folder when one is given.
std::vector<std::string> GameEnvironment(char** serverEnvironment, const std::optional<std::filesystem::path>& folder);

}  // namespace kvizomat::web
