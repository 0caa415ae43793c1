// Writing a question file and its plain copy whole, so that a failed or
// interrupted import leaves each file as it was: each is written to a new
// file beside it, flushed to the disk, and renamed over it.
#pragma once

#include <filesystem>
#include <string_view>

namespace kvizomat::sady {

enum class Existing { Refuse, Replace };

// Replaces (or creates) the file by one holding the bytes. The temporary
// file is created exclusively and never through a symbolic link; a link in
// place of the file itself is refused (ELOOP), not replaced. With Refuse, a
// file that exists by the time of the rename, even one made a moment ago by
// another program, stays and the call fails with EEXIST. FileError on every
// failure, after the temporary file is removed.
void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes, Existing existing);

// The "l" file and its plain "b" copy beside it. Both new files are on the
// disk before the first rename, so that only the moment between the two
// renames can part them; the "l" file goes first, as the editor writes it.
void WriteQuestionFilePair(const std::filesystem::path& withDiacritics, std::string_view bytes, Existing existing);

}  // namespace kvizomat::sady
