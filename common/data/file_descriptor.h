// What the file layer's sources share below their interfaces: a descriptor
// closed with its scope, and the ways a call's failure becomes FileError.
#pragma once

#include <filesystem>
#include <utility>

#include <sys/types.h>
#include <unistd.h>

namespace kvizomat::file_detail {

class Descriptor {
public:
    explicit Descriptor(int descriptor = -1) : descriptor_(descriptor) {}
    ~Descriptor() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }
    Descriptor(Descriptor&& other) noexcept : descriptor_(other.release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) {
            if (descriptor_ >= 0) {
                ::close(descriptor_);
            }
            descriptor_ = other.release();
        }
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return descriptor_; }
    int release() { return std::exchange(descriptor_, -1); }

private:
    int descriptor_;
};

// FileError with the error number, EIO where a call failed without one.
[[noreturn]] void ThrowErrno(const std::filesystem::path& path, int errorNumber);

// What stands at a name instead of a regular file, refused: a folder with
// the system's own error (what a read of it gives), anything else as an
// invalid data file.
[[noreturn]] void RefuseKind(const std::filesystem::path& path, mode_t mode);

// A symbolic link at a name that is written, refused.
[[noreturn]] void RefuseLink(const std::filesystem::path& path);

// flock, waiting in the kernel; an interrupted wait goes on.
void Lock(const std::filesystem::path& path, int descriptor, int operation);

}  // namespace kvizomat::file_detail
