// The settings files read whole into memory, shared by the readers and the
// rewrite of kvizomat.cfg.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kvizomat::settings_detail {

// Far beyond any settings file; it bounds what a hand-edited file, or a
// name that leads to an endless device, can cost.
inline constexpr std::size_t kMaxSettingsFileBytes = 64u * 1024u * 1024u;

enum class Oversize {
    KeepFirstPart,  // the readers: the part beyond the limit counts as missing
    Fail,           // the rewrite: FileError (EFBIG) rather than losing the rest
};

// The file's bytes; FileError (errno) when it cannot be opened or read.
std::string LoadSettingsFile(std::string_view name, Oversize oversize);

}  // namespace kvizomat::settings_detail
