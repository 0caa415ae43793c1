// Reads a settings file whole, in blocks rather than byte by byte, so that
// even a hand-edited file of many megabytes is read in a moment.
#include "common/data/settings_load.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include <unistd.h>

#include "common/console/program_end.h"
#include "common/data/files.h"

namespace kvizomat::settings_detail {
namespace {

struct FileCloser {
    // Read only: a failed close loses nothing.
    void operator()(std::FILE* file) const { (void)std::fclose(file); }
};

}  // namespace

std::string LoadSettingsFile(std::string_view name, Oversize oversize) {
    const std::string path(name);
    // A FIFO or a device at the name is refused rather than waited on.
    const int descriptor = OpenRegularFileForReading(path);
    const std::unique_ptr<std::FILE, FileCloser> file(::fdopen(descriptor, "rb"));
    if (!file) {
        const int errorNumber = errno;
        ::close(descriptor);
        throw FileError(path, errorNumber != 0 ? errorNumber : EIO);
    }
    std::string contents;
    char block[64 * 1024];
    while (contents.size() <= kMaxSettingsFileBytes) {
        errno = 0;
        const std::size_t count = std::fread(block, 1, sizeof block, file.get());
        contents.append(block, count);
        if (count < sizeof block) {
            if (std::ferror(file.get())) {
                throw FileError(path, errno != 0 ? errno : EIO);
            }
            break;
        }
    }
    if (contents.size() > kMaxSettingsFileBytes) {
        if (oversize == Oversize::Fail) {
            throw FileError(path, EFBIG);
        }
        contents.resize(kMaxSettingsFileBytes);
    }
    return contents;
}

}  // namespace kvizomat::settings_detail
