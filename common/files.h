// Sequential data files as the programs use them: open for reading, create
// or truncate, or append; read a byte or a line; write. Every failure throws
// FileError, which ends the program under the file-error convention.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/program_end.h"

namespace kvizomat {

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

// The whole file, or FileError.
std::string ReadWholeFile(const std::filesystem::path& path);

// The whole file in memory, read with a few large reads and no other copy,
// for readers that go through a file once. A copy, not a mapping: a file
// cut short by someone else meanwhile cannot fault the reader.
class FileBytes {
public:
    static FileBytes Read(const std::filesystem::path& path);
    std::string_view View() const { return {data_.get(), size_}; }

private:
    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
};

// Replaces the file so that a reader, a crash or a full disk never sees it
// half written: a temporary file in the same folder is written, flushed to
// the disk and renamed over it. On failure the old file stays whole.
void ReplaceFileAtomically(const std::filesystem::path& path, std::string_view contents);

// Appends the bytes to a file that must already exist (it is never created:
// a missing one is FileError 2) with one write to a descriptor opened for
// appending, so that records of programs appending to the same file at once
// (players sharing a folder) never interleave.
void AppendToExistingFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace kvizomat
