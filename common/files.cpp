// Data files over stdio, with errno carried into FileError.
#include "common/files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvizomat {

std::string FileError::Message() const {
    return path_.string() + ": " + std::strerror(errorNumber_) + " (error " + std::to_string(errorNumber_) + ")";
}

DataFile DataFile::Open(const std::filesystem::path& path, FileMode mode) {
    const char* how = mode == FileMode::Read ? "rb" : mode == FileMode::Create ? "wb" : "ab";
    std::FILE* file = std::fopen(path.c_str(), how);
    if (file == nullptr) {
        throw FileError(path, errno != 0 ? errno : EIO);
    }
    return DataFile(file, path);
}

DataFile::DataFile(DataFile&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)), path_(std::move(other.path_)) {}

DataFile& DataFile::operator=(DataFile&& other) noexcept {
    if (this != &other) {
        if (file_ != nullptr) {
            std::fclose(file_);
        }
        file_ = std::exchange(other.file_, nullptr);
        path_ = std::move(other.path_);
    }
    return *this;
}

DataFile::~DataFile() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

void DataFile::Fail() const { throw FileError(path_, errno != 0 ? errno : EIO); }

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

bool FileExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::string ReadWholeFile(const std::filesystem::path& path) { return std::string(FileBytes::Read(path).View()); }

FileBytes FileBytes::Read(const std::filesystem::path& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        throw FileError(path, errno != 0 ? errno : EIO);
    }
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
    std::size_t capacity = static_cast<std::size_t>(std::max<off_t>(status.st_size, 0)) + 1;
    FileBytes bytes;
    bytes.data_.reset(new char[capacity]);
    for (;;) {
        if (bytes.size_ == capacity) {
            capacity *= 2;
            std::unique_ptr<char[]> larger(new char[capacity]);
            std::memcpy(larger.get(), bytes.data_.get(), bytes.size_);
            bytes.data_ = std::move(larger);
        }
        const ssize_t count = ::read(descriptor, bytes.data_.get() + bytes.size_, capacity - bytes.size_);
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

void ReplaceFileAtomically(const std::filesystem::path& path, std::string_view contents) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::string pattern = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    const int descriptor = ::mkstemp(pattern.data());
    if (descriptor < 0) {
        throw FileError(path, errno);
    }
    const std::filesystem::path temporary = pattern;
    auto fail = [&](int errorNumber) {
        ::close(descriptor);
        ::unlink(temporary.c_str());
        throw FileError(path, errorNumber);
    };
    // Keep the permissions a player gave the old file.
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0) {
        ::fchmod(descriptor, old.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(descriptor, 0666 & ~mask);
    }
    std::size_t written = 0;
    while (written < contents.size()) {
        const ssize_t count = ::write(descriptor, contents.data() + written, contents.size() - written);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail(errno);
        }
        written += static_cast<std::size_t>(count);
    }
    if (::fsync(descriptor) != 0) {
        fail(errno);
    }
    if (::close(descriptor) != 0) {
        const int errorNumber = errno;
        ::unlink(temporary.c_str());
        throw FileError(path, errorNumber);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int errorNumber = errno;
        ::unlink(temporary.c_str());
        throw FileError(path, errorNumber);
    }
}

void AppendToExistingFile(const std::filesystem::path& path, std::string_view bytes) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (descriptor < 0) {
        throw FileError(path, errno);
    }
    // One write() places the whole record at the end at once; only a full
    // disk or a signal leaves a remainder, which then follows right away.
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int errorNumber = errno;
            ::close(descriptor);
            throw FileError(path, errorNumber);
        }
        written += static_cast<std::size_t>(count);
    }
    if (::close(descriptor) != 0) {
        throw FileError(path, errno);
    }
}

}  // namespace kvizomat
