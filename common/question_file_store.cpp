// Appending records and rewriting plain copies.
#include "common/question_file_store.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/files.h"
#include "common/program_end.h"

namespace kvizomat {
namespace {

constexpr std::string_view kWithDiacriticsPrefix = "otazky.l";
constexpr std::string_view kPlainPrefix = "otazky.b";

// Closes the descriptor, undoes a partial append and reports the error.
[[noreturn]] void FailAppend(const std::filesystem::path& path, int descriptor, off_t oldSize, int errorNumber) {
    if (oldSize >= 0) {
        static_cast<void>(::ftruncate(descriptor, oldSize));
    }
    ::close(descriptor);
    throw FileError(path, errorNumber != 0 ? errorNumber : EIO);
}

}  // namespace

std::filesystem::path PlainCopyLocation(const std::filesystem::path& withDiacritics) {
    std::string name = withDiacritics.filename().string();
    if (name.starts_with(kWithDiacriticsPrefix)) {
        name.replace(0, kWithDiacriticsPrefix.size(), kPlainPrefix);
    }
    return withDiacritics.parent_path() / name;
}

void AppendQuestionRecord(const std::filesystem::path& withDiacritics, const QuestionRecord& record) {
    const std::string bytes = QuestionRecordBytes(record);
    // No O_CREAT: a working file that vanished is an error, not a new file.
    const int descriptor = ::open(withDiacritics.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (descriptor < 0) {
        throw FileError(withDiacritics, errno);
    }
    struct stat before {};
    if (::fstat(descriptor, &before) != 0) {
        FailAppend(withDiacritics, descriptor, -1, errno);
    }
    ssize_t written = 0;
    do {
        written = ::write(descriptor, bytes.data(), bytes.size());
    } while (written < 0 && errno == EINTR);
    if (written < 0) {
        FailAppend(withDiacritics, descriptor, before.st_size, errno);
    }
    if (static_cast<std::size_t>(written) != bytes.size()) {
        FailAppend(withDiacritics, descriptor, before.st_size, ENOSPC);
    }
    if (::fsync(descriptor) != 0) {
        FailAppend(withDiacritics, descriptor, -1, errno);
    }
    if (::close(descriptor) != 0) {
        throw FileError(withDiacritics, errno);
    }
}

void WritePlainCopy(const std::filesystem::path& withDiacritics) {
    ReplaceFileAtomically(PlainCopyLocation(withDiacritics), ToPlainLetters(ReadWholeFile(withDiacritics)));
}

}  // namespace kvizomat
