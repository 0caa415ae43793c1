// The default settings file: the warning line and the fifteen setting lines
// in their fixed order, each ending CR LF, the last one included.
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "common/data/files.h"
#include "common/data/settings.h"

namespace kvizomat {
namespace {

constexpr std::string_view kWarningLine = "STOP! - TENTO SUBOR NEEDITUJ ANI HO NEVYMAZUJ! NECHAJ HO TAK!";
constexpr std::size_t kDefaultLineCount = 1 + kSettingsTable.size();

constexpr std::size_t DefaultFileSize() {
    std::size_t size = kWarningLine.size() + kSettingsLineEnd.size();
    for (const SettingEntry& entry : kSettingsTable) {
        size += 2 + entry.defaultValue.size() + kSettingsLineEnd.size();
    }
    return size;
}

// The whole default file, put together from the table once, at compile time.
constexpr std::array<char, DefaultFileSize()> kDefaultFile = [] {
    std::array<char, DefaultFileSize()> bytes{};
    std::size_t at = 0;
    const auto append = [&](std::string_view part) {
        for (const char character : part) {
            bytes[at++] = character;
        }
    };
    append(kWarningLine);
    append(kSettingsLineEnd);
    for (const SettingEntry& entry : kSettingsTable) {
        const char keyAndColon[] = {static_cast<char>(entry.key), ':'};
        append(std::string_view(keyAndColon, sizeof keyAndColon));
        append(entry.defaultValue);
        append(kSettingsLineEnd);
    }
    return bytes;
}();

constexpr std::string_view kDefaultFileText(kDefaultFile.data(), kDefaultFile.size());

// The lines of the default file without their line ends.
constexpr std::array<std::string_view, kDefaultLineCount> kDefaultLines = [] {
    std::array<std::string_view, kDefaultLineCount> lines{};
    std::string_view rest = kDefaultFileText;
    for (std::string_view& line : lines) {
        const std::size_t end = rest.find(kSettingsLineEnd);
        line = rest.substr(0, end);
        rest.remove_prefix(end + kSettingsLineEnd.size());
    }
    return lines;
}();

static_assert(
    [] {
        for (const char character : kWarningLine) {
            if (IsSettingsKeyCharacter(character)) {
                return false;
            }
        }
        return true;
    }(),
    "the warning line must hold no key character");

}  // namespace

std::span<const std::string_view> DefaultSettingsLines() { return kDefaultLines; }

std::string DefaultSettingsText() { return std::string(kDefaultFileText); }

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
