// The default settings file: the warning line and the fifteen setting lines
// in their fixed order, each ending CR LF, the last one included.
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "common/files.h"
#include "common/settings.h"

namespace kvizomat {
namespace {

constexpr std::array<std::string_view, 16> kDefaultLines = {
    "STOP! - TENTO SUBOR NEEDITUJ ANI HO NEVYMAZUJ! NECHAJ HO TAK!",
    "\":1",
    "#:15",
    "$:Kvizomat 2001  Version 1.9",
    "%:4",
    "&:15",
    "(:1",
    "):4",
    "*:7",
    "+:12",
    "/:10",
    ";:14",
    "<:4",
    "=:4",
    ">:3",
    "_:0",
};

// Writes all of the bytes, or gives the error number of the failure.
int WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(descriptor, bytes.data(), bytes.size());
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return 0;
}

}  // namespace

std::span<const std::string_view> DefaultSettingsLines() { return kDefaultLines; }

std::string DefaultSettingsText() {
    std::string text;
    for (const std::string_view line : kDefaultLines) {
        text += line;
        text += kSettingsLineEnd;
    }
    return text;
}

std::string_view DefaultSettingValue(SettingsKey key) {
    for (const std::string_view line : kDefaultLines) {
        if (line.size() >= 2 && line[0] == static_cast<char>(key) && line[1] == ':') {
            return line.substr(2);
        }
    }
    return {};
}

DefaultSettingsOutcome CreateDefaultSettingsFile(const std::filesystem::path& path) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        if (errno == EEXIST) {
            return DefaultSettingsOutcome::AlreadyThere;
        }
        throw FileError(path, errno);
    }
    int errorNumber = WriteAll(descriptor, DefaultSettingsText());
    if (errorNumber == 0 && ::fsync(descriptor) != 0) {
        errorNumber = errno;
    }
    if (::close(descriptor) != 0 && errorNumber == 0) {
        errorNumber = errno;
    }
    if (errorNumber != 0) {
        // A half-written file would stop the game; none at all asks for a retry.
        ::unlink(path.c_str());
        throw FileError(path, errorNumber);
    }
    return DefaultSettingsOutcome::Created;
}

}  // namespace kvizomat
