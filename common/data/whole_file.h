// Files written whole: a reader, a kill or a full disk never sees one half
// written. Each new file is written to a temporary file beside it, flushed
// to the disk and renamed over the old one; the folder is flushed after the
// rename. On failure the old file stays as it was and the temporary file
// goes. Every failure throws FileError.
//
// A write holds the locks of the other writers of the folder's data files:
// the exclusive lock of each file it replaces (the lock that appenders
// take, LockedAppend) and then the exclusive lock of the folder (FolderLock),
// which every saver holds while its temporary file exists. Under that lock
// a temporary file of the same name (".NAME.partial-XXXXXX") is one that a
// killed write left behind; it is removed. Locks are always taken in that
// order, files first, so that writers never wait for one another in a
// circle; a caller that holds a file's lock itself must not write that file
// whole.
//
// The new file keeps the old one's owner, group and mode where the process
// may set them: root's write leaves a player's file the player's.
#pragma once

#include <filesystem>
#include <span>
#include <string_view>

#include "common/data/files.h"

namespace kvizomat {

// A file already at the name.
enum class Existing {
    Replace,
    // EEXIST, and the file stays; also for one that another program puts in
    // place while the write is under way.
    Refuse,
};

// A symbolic link at the name. It is never written through.
enum class LinkAtName {
    Replace,  // by the new file; the link's target stays as it was
    Refuse,   // ELOOP, and the link stays
};

// A FIFO or a device at the name. A folder is always refused (EISDIR).
enum class SpecialAtName {
    Replace,  // by the new file, as a link is
    // A FIFO or a character device is written into, as a redirection of a
    // shell writes into it (a FIFO waits for its reader first); a block
    // device or a socket is refused (EINVAL). For a single file only.
    WriteInto,
};

struct WriteRules {
    Existing existing = Existing::Replace;
    LinkAtName link = LinkAtName::Replace;
    SpecialAtName special = SpecialAtName::Replace;
};

struct NewFile {
    std::filesystem::path path;
    std::string_view bytes;
    WriteRules rules{};
};

void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes, WriteRules rules = {});

// Several files committed together: every new file is written and flushed
// before any of them replaces its old file, and they are put in place in
// the order given. A failure on the way (an old file that may not be
// replaced, a full disk, a rename that fails) leaves every old file as it
// was: what stands in the way is found before any rename, and a file put
// in place before a later one failed is taken back to its old contents.
// Only a kill between the renames parts them.
void WriteWholeFiles(std::span<const NewFile> files);

// The same for a caller that holds the lock of the file's folder already
// (one lock may serve several files of one save). No file lock is taken:
// this is for files that nobody appends to.
void WriteLockedWholeFile(const FolderLock& held, const std::filesystem::path& path, std::string_view bytes);

}  // namespace kvizomat
