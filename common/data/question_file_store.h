// Storing questions: a record appended to an "l" file, and the plain copy
// beside it written anew; or a whole question file with its plain copy.
// None of them can leave a half-written file behind.
#pragma once

#include <filesystem>
#include <string_view>

#include "common/data/question_file.h"
#include "common/data/whole_file.h"

namespace kvizomat {

// The "b" file of an "l" file: the same number, in the same folder.
std::filesystem::path PlainCopyLocation(const std::filesystem::path& withDiacritics);

// Appends the record's seven lines to the end of the existing file under
// its lock, so that a crash or a full disk never leaves half a record: a
// write that the disk cuts short is taken back. FileError when it fails.
void AppendQuestionRecord(const std::filesystem::path& withDiacritics, const QuestionRecord& record);

// Replaces the "b" file by the plain copy of the whole "l" file; a reader or
// a crash sees the old copy or the new one, never a part.
void WritePlainCopy(const std::filesystem::path& withDiacritics);

// Both, with the "l" file's lock held from the append until the copy is in
// place: two editors storing into one file at once leave a copy that holds
// both records, never one taken between the appends.
void StoreQuestion(const std::filesystem::path& withDiacritics, const QuestionRecord& record);

// The "l" file written whole as the rules say, and its plain copy beside it,
// committed together (WriteWholeFiles): a failure leaves both old files. The
// plain copy is written whatever stands at its name, as the rules say of
// links and FIFOs: a copy without its "l" file is what a store that failed
// half way left behind.
void WriteQuestionFilePair(const std::filesystem::path& withDiacritics, std::string_view bytes, WriteRules rules);

}  // namespace kvizomat
