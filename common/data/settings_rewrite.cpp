// Replacing one value of kvizomat.cfg. The whole file is first copied into
// the scratch file kvizomat.pom, which keeps the settings as they were. The
// new file is everything up to and including the key's first occurrence and
// the byte after it, the new value, and then (except in the password form)
// the rest of the old file from the old value's line end on. The new file
// replaces the old one in a single rename, so that a crash, a kill or a full
// disk halfway leaves the old settings whole instead of a truncated file.
//
// Each save reads, changes and replaces the file under the lock of the
// settings file's folder, so that two setups saving at once both keep their
// change: the second reads the file only once the first has replaced it.
// A kvizomat.cfg that is a link of the user's own stays a link; the file it
// leads to is replaced beside itself. kvizomat.pom is replaced as a whole
// too, so a link or a FIFO planted under that name is never written through.
#include <algorithm>
#include <filesystem>
#include <memory>

#include "common/data/files.h"
#include "common/data/settings.h"
#include "common/data/settings_load.h"
#include "common/data/whole_file.h"

namespace kvizomat {
namespace {

enum class RewriteForm { KeepRestOfFile, EndAfterValue };

namespace fs = std::filesystem;

// The file a save replaces, with the lock on its folder held for the whole
// save. A link changed while the lock was awaited is followed anew.
class SettingsSave {
public:
    SettingsSave()
        : target_(WritableTarget(kSettingsFileName)), lock_(std::make_unique<FolderLock>(FolderOf(target_))) {
        for (fs::path now = WritableTarget(kSettingsFileName); now != target_;
             now = WritableTarget(kSettingsFileName)) {
            lock_.reset();
            target_ = now;
            lock_ = std::make_unique<FolderLock>(FolderOf(target_));
        }
    }

    // The settings file is read first, so a missing one leaves the scratch
    // file alone; one too large to copy whole is refused before anything is
    // written.
    std::string CopyToScratch() const {
        std::string contents = settings_detail::LoadSettingsFile(target_.string(), settings_detail::Oversize::Fail);
        // Every save of kvizomat.cfg holds the same lock, and only such a
        // save writes kvizomat.pom beside it, so the lock covers it too.
        WriteLockedWholeFile(*lock_, fs::path(kSettingsScratchFileName), contents);
        return contents;
    }

    void Replace(std::string_view contents) const { WriteLockedWholeFile(*lock_, target_, contents); }

private:
    fs::path target_;
    std::unique_ptr<FolderLock> lock_;
};

bool EndsWithLineEnd(std::string_view text) { return !text.empty() && (text.back() == '\r' || text.back() == '\n'); }

// A key that a hand-edited file lacks gets a line of its own: before the
// password line, which must stay last, or at the end when that is missing too.
std::string WithAddedLine(std::string_view old, SettingsKey key, std::string_view value, RewriteForm form) {
    std::string line = std::string(1, static_cast<char>(key)) + ":" + std::string(value);
    const std::size_t password =
        key == SettingsKey::Password ? std::string_view::npos : old.find(static_cast<char>(SettingsKey::Password));
    if (password != std::string_view::npos) {
        const std::size_t lineEnd = old.find_last_of("\r\n", password);
        const std::size_t lineStart = lineEnd == std::string_view::npos ? 0 : lineEnd + 1;
        return std::string(old.substr(0, lineStart)) + line + std::string(kSettingsLineEnd) +
               std::string(old.substr(lineStart));
    }
    std::string result(old);
    if (!old.empty() && !EndsWithLineEnd(old)) {
        result += kSettingsLineEnd;
    }
    result += line;
    if (form == RewriteForm::KeepRestOfFile) {
        result += kSettingsLineEnd;
    }
    return result;
}

std::string Rewritten(std::string_view old, SettingsKey key, std::string_view value, RewriteForm form) {
    const std::size_t keyAt = old.find(static_cast<char>(key));
    if (keyAt == std::string_view::npos) {
        return WithAddedLine(old, key, value, form);
    }
    // The key and the byte after it (the colon, never checked).
    const std::size_t valueStart = std::min(keyAt + 2, old.size());
    std::string result(old.substr(0, valueStart));
    // A key that ends a hand-edited file has no colon after it, and every
    // reader would take the new value's first byte for one.
    if (keyAt + 1 == old.size()) {
        result += ':';
    }
    result += value;
    if (form == RewriteForm::EndAfterValue) {
        return result;
    }
    const std::size_t oldValueEnd = old.find_first_of("\r\n", valueStart);
    if (oldValueEnd != std::string_view::npos) {
        result += old.substr(oldValueEnd);
    }
    return result;
}

}  // namespace

void RewriteSetting(SettingsKey key, std::string_view value) {
    const SettingsSave save;
    const std::string old = save.CopyToScratch();
    save.Replace(Rewritten(old, key, value, RewriteForm::KeepRestOfFile));
}

void RewritePasswordSetting(std::string_view storedValue) {
    const SettingsSave save;
    const std::string old = save.CopyToScratch();
    save.Replace(Rewritten(old, SettingsKey::Password, storedValue, RewriteForm::EndAfterValue));
    // The scratch file then equals the new settings file.
    save.CopyToScratch();
}

void ReplaceSettingsFile(std::string_view contents) {
    const SettingsSave save;
    save.Replace(contents);
}

}  // namespace kvizomat
