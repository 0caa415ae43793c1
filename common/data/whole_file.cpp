// Whole-file writes over POSIX descriptors: temporary files beside the
// destinations, flock on the files and their folders, fsync and rename.
#include "common/data/whole_file.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <tuple>
#include <vector>

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/console/program_end.h"
#include "common/data/file_descriptor.h"

namespace kvizomat {

using namespace file_detail;

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kScratchInfix = ".partial-";
// mkostemp's six random characters.
constexpr std::string_view kScratchRandom = "XXXXXX";
// Names a second process could take between a name's choice and its use.
constexpr int kNameAttempts = 100;

// What stood at a name when it was looked at.
struct Standing {
    bool exists = false;
    struct stat info {};
};

Standing Look(const fs::path& path) {
    Standing standing;
    if (::lstat(path.c_str(), &standing.info) == 0) {
        standing.exists = true;
    } else if (errno != ENOENT) {
        ThrowErrno(path, errno);
    }
    return standing;
}

bool SameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

bool Same(const Standing& one, const Standing& other) {
    return one.exists == other.exists && (!one.exists || SameFile(one.info, other.info));
}

// A FIFO, a device or a socket.
bool IsSpecial(mode_t mode) { return !S_ISREG(mode) && !S_ISDIR(mode) && !S_ISLNK(mode); }

std::string ScratchPattern(const fs::path& path) {
    return (FolderOf(path) /
            ("." + path.filename().string() + std::string(kScratchInfix) + std::string(kScratchRandom)))
        .string();
}

bool IsScratchOf(std::string_view entry, std::string_view name) {
    const std::string prefix = "." + std::string(name) + std::string(kScratchInfix);
    return entry.size() == prefix.size() + kScratchRandom.size() && entry.starts_with(prefix);
}

// Every writer of the file holds the folder's lock while its temporary file
// exists, so under that lock a temporary file of this name is one that a
// killed write left behind. Only regular files are taken away.
void RemoveStaleScratchFiles(const fs::path& path) {
    const std::string name = path.filename().string();
    std::error_code error;
    for (fs::directory_iterator entry(FolderOf(path), error), end; !error && entry != end; entry.increment(error)) {
        std::error_code kindError;
        if (IsScratchOf(entry->path().filename().string(), name) &&
            entry->symlink_status(kindError).type() == fs::file_type::regular) {
            ::unlink(entry->path().c_str());
        }
    }
}

// The owner, group and mode of the file being replaced, so that a write by
// root leaves a player's file the player's. Where the process may not give
// the file away, it keeps at least the group and the mode.
void TakeOverAttributes(int descriptor, const Standing& old) {
    if (old.exists && S_ISREG(old.info.st_mode)) {
        if (::fchown(descriptor, old.info.st_uid, old.info.st_gid) != 0) {
            // At best: where not even the group may be kept, the writer's stays.
            [[maybe_unused]] const int groupKept = ::fchown(descriptor, static_cast<uid_t>(-1), old.info.st_gid);
        }
        // At best, as the owner: a mode the process may not set leaves its own.
        ::fchmod(descriptor, old.info.st_mode & 07777);
        return;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(descriptor, 0666 & ~mask);
}

// Errors of a second name on a file system that has none, or not for this
// file (a file of another user under the kernel's protection of links, a
// file with as many names as it may have). Emscripten's file system, which
// has no second names at all, says EMLINK.
bool NoSecondName(int errorNumber) {
    return errorNumber == EPERM || errorNumber == ENOTSUP || errorNumber == ENOSYS || errorNumber == EMLINK;
}

// Puts the temporary file in place of the name; 0, or the error number.
int Place(const fs::path& temporary, const fs::path& path, Existing existing) {
    if (existing == Existing::Replace) {
        return ::rename(temporary.c_str(), path.c_str()) == 0 ? 0 : errno;
    }
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
#endif
    // Without the flag a second name is as exclusive.
    if (::link(temporary.c_str(), path.c_str()) == 0) {
        ::unlink(temporary.c_str());
        return 0;
    }
    if (!NoSecondName(errno)) {
        return errno;
    }
    // Neither: under the folder's lock no writer puts a file there meanwhile.
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) {
        return EEXIST;
    }
    return ::rename(temporary.c_str(), path.c_str()) == 0 ? 0 : errno;
}

// Writes into the FIFO or character device at the name. False when a
// regular file or a link stands there by the time it is opened.
bool WroteInto(const fs::path& path, std::string_view bytes, mode_t mode) {
    if (!S_ISFIFO(mode) && !S_ISCHR(mode)) {
        RefuseKind(path, mode);
    }
    // A FIFO waits here for its reader, as a shell's redirection into it does.
    Descriptor descriptor(::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
    if (descriptor.get() < 0) {
        if (errno == ELOOP) {
            return false;
        }
        ThrowErrno(path, errno);
    }
    struct stat info {};
    if (::fstat(descriptor.get(), &info) != 0) {
        ThrowErrno(path, errno);
    }
    if (S_ISREG(info.st_mode)) {
        return false;
    }
    if (const int errorNumber = WriteAll(descriptor.get(), bytes); errorNumber != 0) {
        ThrowErrno(path, errorNumber);
    }
    if (::close(descriptor.release()) != 0) {
        ThrowErrno(path, errno);
    }
    return true;
}

// The locks of one write, taken in the order every writer takes them.
struct Locks {
    std::vector<Descriptor> files;
    std::vector<Descriptor> folders;
};

// The folders of the files, each once (two paths may name one folder),
// open and locked in the order of their identities.
std::vector<Descriptor> LockFolders(std::span<const NewFile> files) {
    struct Folder {
        fs::path path;
        struct stat info {};
        Descriptor descriptor;
    };
    std::vector<Folder> folders;
    for (const NewFile& file : files) {
        Folder folder{FolderOf(file.path), {}, Descriptor()};
        folder.descriptor = Descriptor(::open(folder.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folder.descriptor.get() < 0 || ::fstat(folder.descriptor.get(), &folder.info) != 0) {
            ThrowErrno(folder.path, errno);
        }
        if (std::none_of(folders.begin(), folders.end(),
                         [&](const Folder& known) { return SameFile(known.info, folder.info); })) {
            folders.push_back(std::move(folder));
        }
    }
    std::sort(folders.begin(), folders.end(), [](const Folder& one, const Folder& other) {
        return std::tie(one.info.st_dev, one.info.st_ino) < std::tie(other.info.st_dev, other.info.st_ino);
    });
    std::vector<Descriptor> locked;
    for (Folder& folder : folders) {
        Lock(folder.path, folder.descriptor.get(), LOCK_EX);
        locked.push_back(std::move(folder.descriptor));
    }
    return locked;
}

// The lock of the regular file at the name, as its appenders take it; an
// empty descriptor where there is none to take. False when the name no
// longer holds the file that was looked at.
bool LockFile(const fs::path& path, const Standing& seen, Locks& locks) {
    if (!seen.exists || !S_ISREG(seen.info.st_mode)) {
        return true;
    }
    Descriptor descriptor(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (descriptor.get() < 0) {
        if (errno == EACCES) {
            // A file the process may not read cannot be locked by it; the
            // folder's lock still keeps the other writers off.
            return true;
        }
        if (errno == ENOENT || errno == ELOOP || errno == ENXIO) {
            return false;
        }
        ThrowErrno(path, errno);
    }
    struct stat info {};
    if (::fstat(descriptor.get(), &info) != 0) {
        ThrowErrno(path, errno);
    }
    if (!SameFile(info, seen.info)) {
        return false;
    }
    Lock(path, descriptor.get(), LOCK_EX);
    locks.files.push_back(std::move(descriptor));
    return true;
}

// Waits for the locks of the files (each file's own, then the folders'),
// and says what stands at each name under them. A name that another writer
// changed while they were awaited is looked at and locked anew.
Locks TakeLocks(std::span<const NewFile> files, std::vector<Standing>& standing) {
    for (;;) {
        Locks locks;
        standing.clear();
        bool held = true;
        for (const NewFile& file : files) {
            standing.push_back(Look(file.path));
            held = held && LockFile(file.path, standing.back(), locks);
        }
        if (!held) {
            continue;
        }
        locks.folders = LockFolders(files);
        bool unchanged = true;
        for (std::size_t i = 0; i < files.size(); ++i) {
            unchanged = unchanged && Same(Look(files[i].path), standing[i]);
        }
        if (unchanged) {
            return locks;
        }
    }
}

// What stands at the name and may not be replaced, refused before anything
// is written.
void RefuseWhatStaysInTheWay(const NewFile& file, const Standing& standing) {
    if (!standing.exists) {
        return;
    }
    const mode_t mode = standing.info.st_mode;
    if (S_ISDIR(mode)) {
        throw FileError(file.path, EISDIR);
    }
    if (S_ISLNK(mode) && file.rules.link == LinkAtName::Refuse) {
        RefuseLink(file.path);
    }
    // Appeared since it was written into: never renamed over.
    if (IsSpecial(mode) && file.rules.special == SpecialAtName::WriteInto) {
        RefuseKind(file.path, mode);
    }
    if (file.rules.existing == Existing::Refuse) {
        throw FileError(file.path, EEXIST);
    }
}

// One new file on its way: its temporary file, and the second name of the
// old file that puts it back should a later file of the commit fail.
struct Pending {
    const NewFile* file = nullptr;
    Standing before;
    std::string temporary;
    std::string keptOld;
};

// The files of one write, under the locks its caller holds.
class Commit {
public:
    Commit(std::span<const NewFile> files, const std::vector<Standing>& standing) {
        for (std::size_t i = 0; i < files.size(); ++i) {
            pending_.push_back({&files[i], standing[i], {}, {}});
        }
    }
    Commit(const Commit&) = delete;
    Commit& operator=(const Commit&) = delete;
    ~Commit() {
        for (const Pending& file : pending_) {
            if (!file.temporary.empty()) {
                ::unlink(file.temporary.c_str());
            }
            if (!file.keptOld.empty()) {
                ::unlink(file.keptOld.c_str());
            }
        }
    }

    void Run(std::span<const int> folders) {
        for (const Pending& file : pending_) {
            RefuseWhatStaysInTheWay(*file.file, file.before);
        }
        for (Pending& file : pending_) {
            RemoveStaleScratchFiles(file.file->path);
            WriteTemporary(file);
        }
        // The last file's old one needs no second name: nothing can fail
        // after it is in place.
        for (std::size_t i = 0; i + 1 < pending_.size(); ++i) {
            if (pending_[i].before.exists) {
                KeepOld(pending_[i]);
            }
        }
        for (std::size_t i = 0; i < pending_.size(); ++i) {
            Pending& file = pending_[i];
            if (const int errorNumber = Place(file.temporary, file.file->path, file.file->rules.existing);
                errorNumber != 0) {
                TakeBack(i);
                ThrowErrno(file.file->path, errorNumber);
            }
            file.temporary.clear();
        }
        for (Pending& file : pending_) {
            if (!file.keptOld.empty()) {
                ::unlink(file.keptOld.c_str());
                file.keptOld.clear();
            }
        }
        // The renames themselves reach the disk with the folders' entries.
        for (const int folder : folders) {
            if (::fsync(folder) != 0 && errno != EINVAL) {
                ThrowErrno(FolderOf(pending_.front().file->path), errno);
            }
        }
    }

private:
    static void WriteTemporary(Pending& file) {
        const fs::path& path = file.file->path;
        std::string name = ScratchPattern(path);
        Descriptor descriptor(::mkostemp(name.data(), O_CLOEXEC));
        if (descriptor.get() < 0) {
            ThrowErrno(path, errno);
        }
        file.temporary = name;
        TakeOverAttributes(descriptor.get(), file.before);
        if (const int errorNumber = WriteAll(descriptor.get(), file.file->bytes); errorNumber != 0) {
            ThrowErrno(path, errorNumber);
        }
        if (::fsync(descriptor.get()) != 0) {
            ThrowErrno(path, errno);
        }
        if (::close(descriptor.release()) != 0) {
            ThrowErrno(path, errno);
        }
    }

    // A second name of the old file, in the pattern of the temporary files
    // so that a kill leaves nothing the next write does not take away.
    static void KeepOld(Pending& file) {
        const fs::path& path = file.file->path;
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            std::string name = ScratchPattern(path);
            const Descriptor placeholder(::mkostemp(name.data(), O_CLOEXEC));
            if (placeholder.get() < 0) {
                ThrowErrno(path, errno);
            }
            ::unlink(name.c_str());
            if (::linkat(AT_FDCWD, path.c_str(), AT_FDCWD, name.c_str(), 0) == 0) {
                file.keptOld = name;
                return;
            }
            if (NoSecondName(errno)) {
                // This file cannot be put back; the files are still put in
                // place in order, after every check that can be made.
                return;
            }
            if (errno != EEXIST) {
                ThrowErrno(path, errno);
            }
        }
        ThrowErrno(path, EEXIST);
    }

    // The files put in place before the one that failed get their old
    // contents back, the last first.
    void TakeBack(std::size_t failed) {
        for (std::size_t i = failed; i-- > 0;) {
            Pending& file = pending_[i];
            if (!file.keptOld.empty()) {
                // At best: should this rename fail too, the old contents
                // stay under the second name until the file's next write.
                [[maybe_unused]] const int putBack = ::rename(file.keptOld.c_str(), file.file->path.c_str());
                file.keptOld.clear();
            } else if (!file.before.exists) {
                ::unlink(file.file->path.c_str());
            }
        }
    }

    std::vector<Pending> pending_;
};

}  // namespace

void WriteWholeFile(const fs::path& path, std::string_view bytes, WriteRules rules) {
    if (rules.special == SpecialAtName::WriteInto) {
        const Standing standing = Look(path);
        if (standing.exists && IsSpecial(standing.info.st_mode) && WroteInto(path, bytes, standing.info.st_mode)) {
            return;
        }
    }
    const NewFile file{path, bytes, rules};
    WriteWholeFiles(std::span(&file, 1));
}

void WriteWholeFiles(std::span<const NewFile> files) {
    if (files.empty()) {
        return;
    }
    std::vector<Standing> standing;
    const Locks locks = TakeLocks(files, standing);
    std::vector<int> folders;
    for (const Descriptor& folder : locks.folders) {
        folders.push_back(folder.get());
    }
    Commit(files, standing).Run(folders);
}

void WriteLockedWholeFile(const FolderLock& /*held*/, const fs::path& path, std::string_view bytes) {
    const NewFile file{path, bytes};
    const Descriptor folder(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0) {
        ThrowErrno(FolderOf(path), errno);
    }
    const int folders[] = {folder.get()};
    Commit(std::span(&file, 1), {Look(path)}).Run(folders);
}

}  // namespace kvizomat
