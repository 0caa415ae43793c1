// Data files over POSIX descriptors (stdio for the sequential reads), with
// errno carried into FileError.
#include "common/data/files.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/console/messages.h"
#include "common/console/signals.h"
#include "common/data/file_descriptor.h"

namespace kvizomat {

using namespace file_detail;

namespace {

namespace fs = std::filesystem;

// As many links as the kernel follows in one path.
constexpr int kMaxLinkHops = 40;

std::string KindOf(mode_t mode) {
    if (S_ISFIFO(mode)) {
        return _("a FIFO");
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return _("a device");
    }
    if (S_ISSOCK(mode)) {
        return _("a socket");
    }
    return _("not a plain file");
}

// Opens without ever blocking (O_NONBLOCK: a FIFO without a writer or
// reader would wait in open for good), refuses what is not a regular
// file, and then turns blocking back on for the reads and writes.
int OpenRegular(const fs::path& path, int flags, mode_t mode = 0) {
    Descriptor descriptor(::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode));
    if (descriptor.get() < 0) {
        const int errorNumber = errno;
        if (errorNumber == ELOOP && (flags & O_NOFOLLOW) != 0) {
            RefuseLink(path);
        }
        // A FIFO without a reader refuses a writer with ENXIO: that is
        // still a FIFO where a file should be.
        struct stat info {};
        if (errorNumber == ENXIO && ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
            RefuseKind(path, info.st_mode);
        }
        ThrowErrno(path, errorNumber);
    }
    struct stat info {};
    if (::fstat(descriptor.get(), &info) != 0) {
        ThrowErrno(path, errno);
    }
    if (!S_ISREG(info.st_mode)) {
        RefuseKind(path, info.st_mode);
    }
    const int status = ::fcntl(descriptor.get(), F_GETFL);
    if (status < 0 || ::fcntl(descriptor.get(), F_SETFL, status & ~O_NONBLOCK) != 0) {
        ThrowErrno(path, errno);
    }
    return descriptor.release();
}

// The termination signals end the program at any moment, from a handler.
// Between a write that the disk cut short and its rollback that moment
// would leave half a record for good, so they wait for these few calls on
// a regular file.
class TerminationSignalsHeld {
public:
    TerminationSignalsHeld() {
        const sigset_t signals = SignalSet({kEndingSignals});
        pthread_sigmask(SIG_BLOCK, &signals, &previous_);
    }
    ~TerminationSignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    TerminationSignalsHeld(const TerminationSignalsHeld&) = delete;
    TerminationSignalsHeld& operator=(const TerminationSignalsHeld&) = delete;

private:
    sigset_t previous_{};
};

}  // namespace

namespace file_detail {

void ThrowErrno(const fs::path& path, int errorNumber) { throw FileError(path, errorNumber != 0 ? errorNumber : EIO); }

void RefuseKind(const fs::path& path, mode_t mode) {
    if (S_ISDIR(mode)) {
        throw FileError(path, EISDIR);
    }
    // TRANSLATORS: {1} is what stands there: a FIFO, a device, a socket.
    throw FileError(path, EINVAL, Fill(_("is not a regular file ({1}), refused"), {KindOf(mode)}));
}

void RefuseLink(const fs::path& path) { throw FileError(path, ELOOP, _("is a symbolic link, not written through")); }

void Lock(const fs::path& path, int descriptor, int operation) {
    while (::flock(descriptor, operation) != 0) {
        if (errno != EINTR) {
            ThrowErrno(path, errno);
        }
    }
}

}  // namespace file_detail

int WriteAll(int descriptor, std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno != 0 ? errno : EIO;
        }
        if (count == 0) {
            return ENOSPC;
        }
        written += static_cast<std::size_t>(count);
    }
    return 0;
}

int OpenRegularFileForReading(const fs::path& path) { return OpenRegular(path, O_RDONLY); }

DataFile DataFile::Open(const fs::path& path, FileMode mode) {
    int descriptor = -1;
    const char* how = "rb";
    switch (mode) {
    case FileMode::Read: descriptor = OpenRegular(path, O_RDONLY); break;
    case FileMode::Create:
        descriptor = OpenRegular(path, O_WRONLY | O_CREAT | O_NOFOLLOW, 0666);
        // Truncated only once it is known to be a regular file.
        if (::ftruncate(descriptor, 0) != 0) {
            const int errorNumber = errno;
            ::close(descriptor);
            ThrowErrno(path, errorNumber);
        }
        how = "wb";
        break;
    case FileMode::Append:
        descriptor = OpenRegular(path, O_WRONLY | O_APPEND | O_NOFOLLOW);
        how = "ab";
        break;
    }
    std::FILE* file = ::fdopen(descriptor, how);
    if (file == nullptr) {
        const int errorNumber = errno;
        ::close(descriptor);
        ThrowErrno(path, errorNumber);
    }
    return DataFile(file, path);
}

DataFile::DataFile(DataFile&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)), path_(std::move(other.path_)) {}

DataFile& DataFile::operator=(DataFile&& other) noexcept {
    if (this != &other) {
        if (file_ != nullptr) {
            (void)std::fclose(file_);  // read only: nothing to lose
        }
        file_ = std::exchange(other.file_, nullptr);
        path_ = std::move(other.path_);
    }
    return *this;
}

DataFile::~DataFile() {
    if (file_ != nullptr) {
        (void)std::fclose(file_);  // read only: nothing to lose
    }
}

void DataFile::HoldSharedLock() { Lock(path_, ::fileno(file_), LOCK_SH); }

void DataFile::Fail() const { ThrowErrno(path_, errno); }

std::optional<std::uint8_t> DataFile::ReadByte() {
    errno = 0;
    const int byte = std::fgetc(file_);
    if (byte == EOF) {
        if (std::ferror(file_)) {
            Fail();
        }
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(byte);
}

std::optional<std::uint8_t> DataFile::PeekByte() {
    const auto byte = ReadByte();
    if (byte) {
        std::ungetc(*byte, file_);
    }
    return byte;
}

bool DataFile::AtEndOfLine() {
    const auto byte = PeekByte();
    return !byte || *byte == '\r' || *byte == '\n';
}

std::string DataFile::ReadLine() {
    std::string line;
    while (const auto byte = ReadByte()) {
        if (*byte == '\n') {
            break;
        }
        if (*byte == '\r') {
            if (PeekByte() == std::optional<std::uint8_t>('\n')) {
                ReadByte();
            }
            break;
        }
        line += static_cast<char>(*byte);
    }
    return line;
}

void DataFile::Write(std::string_view bytes) {
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        Fail();
    }
}

void DataFile::Close() {
    std::FILE* file = std::exchange(file_, nullptr);
    errno = 0;
    if (file != nullptr && std::fclose(file) != 0) {
        Fail();
    }
}

bool FileExists(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

std::string ReadWholeFile(const fs::path& path) { return std::string(FileBytes::Read(path).View()); }

FileBytes FileBytes::Read(const fs::path& path, ReadBuffer reuse) {
    // Never blocks in open, and refuses a FIFO or a device at the name.
    const int descriptor = OpenRegularFileForReading(path);
    auto fail = [&](int errorNumber) {
        ::close(descriptor);
        throw FileError(path, errorNumber != 0 ? errorNumber : EIO);
    };
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        fail(errno);
    }
    // One byte more than the size, so that the read which finds the end
    // needs no second buffer; a file that grew meanwhile is read on.
    const std::size_t needed = static_cast<std::size_t>(std::max<off_t>(status.st_size, 0)) + 1;
    FileBytes bytes;
    bytes.data_ = reuse.capacity() >= needed ? std::move(reuse) : ReadBuffer(needed);
    for (;;) {
        if (bytes.size_ == bytes.data_.capacity()) {
            ReadBuffer larger(bytes.data_.capacity() * 2);
            std::memcpy(larger.data(), bytes.data_.data(), bytes.size_);
            bytes.data_ = std::move(larger);
        }
        const ssize_t count =
            ::read(descriptor, bytes.data_.data() + bytes.size_, bytes.data_.capacity() - bytes.size_);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail(errno);
        }
        if (count == 0) {
            break;
        }
        bytes.size_ += static_cast<std::size_t>(count);
    }
    if (::close(descriptor) != 0) {
        throw FileError(path, errno != 0 ? errno : EIO);
    }
    return bytes;
}

std::string_view FileReader::Read(const fs::path& path) {
    FileBytes bytes = FileBytes::Read(path, std::move(buffer_));
    buffer_ = std::move(bytes.data_);
    return {buffer_.data(), bytes.size_};
}

void CreateNewFile(const fs::path& path) {
    const int descriptor =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        const int errorNumber = errno;
        struct stat info {};
        if (errorNumber == EEXIST && ::lstat(path.c_str(), &info) == 0) {
            if (S_ISLNK(info.st_mode)) {
                RefuseLink(path);
            }
            if (!S_ISREG(info.st_mode)) {
                RefuseKind(path, info.st_mode);
            }
        }
        ThrowErrno(path, errorNumber);
    }
    if (::close(descriptor) != 0) {
        ThrowErrno(path, errno);
    }
}

fs::path WritableTarget(const fs::path& path) {
    fs::path current = path;
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            // Nothing there, or no link: the open or the rename reports.
            return current;
        }
        if (info.st_uid != ::geteuid()) {
            throw FileError(path, ELOOP, _("is a symbolic link of another user, not written through"));
        }
        std::error_code error;
        const fs::path target = fs::read_symlink(current, error);
        if (error) {
            ThrowErrno(path, error.value());
        }
        current = target.is_absolute() ? target : FolderOf(current) / target;
    }
    throw FileError(path, ELOOP);
}

fs::path FolderOf(const fs::path& path) { return path.has_parent_path() ? path.parent_path() : fs::path("."); }

FolderLock::FolderLock(const fs::path& folder) {
    descriptor_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor_ < 0) {
        ThrowErrno(folder, errno);
    }
    try {
        Lock(folder, descriptor_, LOCK_EX);
    } catch (...) {
        ::close(descriptor_);
        throw;
    }
}

FolderLock::~FolderLock() { ::close(descriptor_); }

LockedAppend::LockedAppend(const fs::path& path) : path_(path) {
    // A writer that replaced the file whole while this waited for the lock
    // held the lock of the old file; an append to that one would be lost
    // with it, so the file now at the name is opened and locked anew.
    for (;;) {
        const fs::path target = WritableTarget(path);
        // No O_CREAT: a file that vanished is an error, not a new file.
        Descriptor descriptor(OpenRegular(target, O_WRONLY | O_APPEND | O_NOFOLLOW));
        Lock(path_, descriptor.get(), LOCK_EX);
        struct stat locked {};
        struct stat now {};
        if (::fstat(descriptor.get(), &locked) != 0) {
            ThrowErrno(path_, errno);
        }
        if (::lstat(target.c_str(), &now) == 0 && now.st_dev == locked.st_dev && now.st_ino == locked.st_ino) {
            descriptor_ = descriptor.release();
            return;
        }
    }
}

LockedAppend::~LockedAppend() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

void LockedAppend::Append(std::string_view bytes, bool sync) {
    struct stat before {};
    if (::fstat(descriptor_, &before) != 0) {
        ThrowErrno(path_, errno);
    }
    int errorNumber = 0;
    {
        const TerminationSignalsHeld held;
        errorNumber = WriteAll(descriptor_, bytes);
        if (errorNumber != 0) {
            // At best: the write's own error is the one reported.
            [[maybe_unused]] const int truncated = ::ftruncate(descriptor_, before.st_size);
        }
    }
    if (errorNumber == 0 && sync && ::fsync(descriptor_) != 0) {
        errorNumber = errno;
    }
    if (errorNumber != 0) {
        ThrowErrno(path_, errorNumber);
    }
}

void LockedAppend::Close() {
    const int descriptor = std::exchange(descriptor_, -1);
    if (descriptor >= 0 && ::close(descriptor) != 0) {
        ThrowErrno(path_, errno);
    }
}

void AppendToExistingFile(const fs::path& path, std::string_view bytes) {
    LockedAppend file(path);
    file.Append(bytes, true);
    file.Close();
}

}  // namespace kvizomat
