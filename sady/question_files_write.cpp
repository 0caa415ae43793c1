// Whole-file replacement with exclusive temporary files.
#include "sady/question_files_write.h"

#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <random>
#include <string>

#include "common/console/program_end.h"
#include "common/data/files.h"
#include "common/data/question_file.h"
#include "common/data/question_file_store.h"

namespace kvizomat::sady {
namespace {

namespace fs = std::filesystem;

fs::path FolderOf(const fs::path& path) { return path.has_parent_path() ? path.parent_path() : fs::path("."); }

// A file written next to its destination and flushed, not yet in place.
class PendingFile {
public:
    PendingFile(const fs::path& destination, std::string_view bytes) : destination_(destination) {
        struct stat old {};
        mode_t mode = 0666;
        if (::lstat(destination.c_str(), &old) == 0) {
            if (S_ISLNK(old.st_mode)) {
                throw FileError(destination, ELOOP);
            }
            mode = old.st_mode & 07777;  // the permissions a player gave the old file
        } else if (errno != ENOENT) {
            throw FileError(destination, errno);
        }
        const int descriptor = CreateTemporary(mode);
        try {
            WriteAll(descriptor, bytes);
            // The creation mode went through the umask; an existing file's goes back as it was.
            if (old.st_mode != 0 && ::fchmod(descriptor, mode) != 0) {
                throw FileError(destination_, errno);
            }
            if (::fsync(descriptor) != 0) {
                throw FileError(destination_, errno);
            }
        } catch (...) {
            ::close(descriptor);
            ::unlink(temporary_.c_str());
            throw;
        }
        if (::close(descriptor) != 0) {
            const int error = errno;
            ::unlink(temporary_.c_str());
            throw FileError(destination_, error);
        }
    }
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    ~PendingFile() {
        if (!temporary_.empty()) {
            ::unlink(temporary_.c_str());
        }
    }

    void PutInPlace(Existing existing) {
        if (existing == Existing::Replace) {
            if (::rename(temporary_.c_str(), destination_.c_str()) != 0) {
                throw FileError(destination_, errno);
            }
        } else if (::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, destination_.c_str(), RENAME_NOREPLACE) != 0) {
            // A file system without the flag: a hard link is as exclusive.
            if (errno != EINVAL || ::link(temporary_.c_str(), destination_.c_str()) != 0) {
                throw FileError(destination_, errno);
            }
            ::unlink(temporary_.c_str());
        }
        temporary_.clear();
    }

private:
    int CreateTemporary(mode_t mode) {
        std::random_device entropy;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const fs::path candidate =
                FolderOf(destination_) / ("." + destination_.filename().string() + "." + std::to_string(entropy()));
            const int descriptor =
                ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
            if (descriptor >= 0) {
                temporary_ = candidate;
                return descriptor;
            }
            if (errno != EEXIST) {
                throw FileError(destination_, errno);
            }
        }
        throw FileError(destination_, EEXIST);
    }

    void WriteAll(int descriptor, std::string_view bytes) {
        if (const int errorNumber = kvizomat::WriteAll(descriptor, bytes); errorNumber != 0) {
            throw FileError(destination_, errorNumber);
        }
    }

    fs::path destination_;
    fs::path temporary_;
};

// The renames themselves reach the disk with the folder's entries.
void SyncFolder(const fs::path& path) {
    const int descriptor = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        throw FileError(FolderOf(path), errno);
    }
    const bool synced = ::fsync(descriptor) == 0;
    const int error = errno;
    ::close(descriptor);
    if (!synced && error != EINVAL) {
        throw FileError(FolderOf(path), error);
    }
}

}  // namespace

void WriteWholeFile(const fs::path& path, std::string_view bytes, Existing existing) {
    PendingFile file(path, bytes);
    file.PutInPlace(existing);
    SyncFolder(path);
}

void WriteQuestionFilePair(const fs::path& withDiacritics, std::string_view bytes, Existing existing) {
    PendingFile full(withDiacritics, bytes);
    PendingFile plain(PlainCopyLocation(withDiacritics), ToPlainLetters(bytes));
    full.PutInPlace(existing);
    // A plain copy without its "l" file is what an editor left behind when a
    // store failed half way; the new "l" file's copy replaces it.
    plain.PutInPlace(Existing::Replace);
    SyncFolder(withDiacritics);
}

}  // namespace kvizomat::sady
