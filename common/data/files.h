// Sequential data files as the programs use them: open for reading, create
// or truncate, or append; read a byte or a line; write. Every failure throws
// FileError, which ends the program under the file-error convention.
//
// Shared folders hold files of several users, so nothing here opens what
// is not a regular file (a FIFO would block the program in open for good,
// a device would never end), and nothing writes through a symbolic link
// that someone else put in place of a data file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/console/program_end.h"
#include "common/data/read_buffer.h"

namespace kvizomat {

// Create and Append never follow a link at the name: it is refused (ELOOP).
enum class FileMode { Read, Create, Append };

class DataFile {
public:
    static DataFile Open(const std::filesystem::path& path, FileMode mode);

    DataFile(DataFile&& other) noexcept;
    DataFile& operator=(DataFile&& other) noexcept;
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;
    // Closes without reporting: an unwinding program has an error already.
    ~DataFile();

    // Waits until no writer holds the file's lock and keeps others from
    // taking it until the file is closed: a reader never sees an append
    // that is still under way (or being taken back).
    void HoldSharedLock();

    // The next byte, or nothing at the end of the file.
    std::optional<std::uint8_t> ReadByte();
    // The next byte without taking it.
    std::optional<std::uint8_t> PeekByte();
    bool AtEnd() { return !PeekByte(); }
    // At a CR, an LF or the end of the file.
    bool AtEndOfLine();
    // The bytes up to the line end, which is taken too (CR LF, CR or LF).
    std::string ReadLine();

    void Write(std::string_view bytes);
    // Closes and reports a failure (a full disk shows up here).
    void Close();

    const std::filesystem::path& path() const { return path_; }

private:
    DataFile(std::FILE* file, std::filesystem::path path) : file_(file), path_(std::move(path)) {}
    [[noreturn]] void Fail() const;

    std::FILE* file_ = nullptr;
    std::filesystem::path path_;
};

bool FileExists(const std::filesystem::path& path);

// A descriptor of an existing regular file, open for reading. It never
// blocks in open: a FIFO, a device or a socket at the name is refused
// (FileError EINVAL), a folder is EISDIR. The caller closes it.
int OpenRegularFileForReading(const std::filesystem::path& path);

// Writes all of the bytes to a descriptor, going on after an interrupted or
// short write: 0 when all went out, else the error number of the write that
// failed (ENOSPC for one that took nothing).
int WriteAll(int descriptor, std::string_view bytes);

// The whole file, or FileError.
std::string ReadWholeFile(const std::filesystem::path& path);

// The whole file in memory, read with a few large reads and no other copy,
// for readers that go through a file once. A copy, not a mapping: a file
// cut short by someone else meanwhile cannot fault the reader. A large
// file's copy lies in huge pages where the kernel has them (ReadBuffer).
class FileBytes {
public:
    // Into the given buffer where it is large enough, else a new one.
    static FileBytes Read(const std::filesystem::path& path, ReadBuffer reuse = {});
    std::string_view View() const { return {data_.data(), size_}; }

private:
    friend class FileReader;

    ReadBuffer data_;
    std::size_t size_ = 0;
};

// Whole files read one after another into one buffer kept from read to
// read, for a program that reads the same large file again and again (the
// game its question file, once per level): only a read larger than every
// one before takes fresh memory, whose pages each cost a fault.
class FileReader {
public:
    // The file's bytes, valid until the next Read; FileError on failure.
    std::string_view Read(const std::filesystem::path& path);

private:
    ReadBuffer buffer_;
};

// Creates the file empty where nothing stands at its name yet. A link there,
// even one that leads nowhere, is refused (ELOOP), and so is anything else
// in the way (EEXIST, or EINVAL for what is not a regular file).
void CreateNewFile(const std::filesystem::path& path);

// Where a write to the path goes: the path itself, or the end of a chain of
// symbolic links that all belong to the user running the program (who made
// them on purpose). A link of anyone else is refused (ELOOP): in a shared
// folder it may lead to a file of the user who runs the program.
std::filesystem::path WritableTarget(const std::filesystem::path& path);

// An exclusive advisory lock on a folder, held while the object lives. The
// savers of a file that is replaced by a rename hold it on the folder of
// that file (whole_file.h): unlike a lock on the file, it survives the
// rename. Waits in the kernel while another process holds it.
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int descriptor_ = -1;
};

// The folder a file lies in, "." for a bare name.
std::filesystem::path FolderOf(const std::filesystem::path& path);

// An existing regular file open for appending whole records, under an
// exclusive lock on the file until it is closed, so that appends of several
// programs never interleave, also on network folders where an append alone
// is not atomic. It is never created (a missing one is FileError 2) and
// links are followed only as WritableTarget says. A file replaced whole
// while the lock was awaited is followed to the new file at the name.
class LockedAppend {
public:
    explicit LockedAppend(const std::filesystem::path& path);
    ~LockedAppend();
    LockedAppend(const LockedAppend&) = delete;
    LockedAppend& operator=(const LockedAppend&) = delete;

    // Adds the bytes at the end; a write that the disk cuts short is taken
    // back, so the file keeps its old length and no reader ever meets half
    // a record. With sync, the record is on the disk when this returns.
    void Append(std::string_view bytes, bool sync);
    void Close();

private:
    std::filesystem::path path_;
    int descriptor_ = -1;
};

// Appends the bytes to a file that must already exist, under its lock (see
// LockedAppend), and flushes them to the disk before returning.
void AppendToExistingFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace kvizomat
