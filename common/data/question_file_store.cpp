// Appending records and rewriting plain copies.
#include "common/data/question_file_store.h"

#include "common/console/program_end.h"
#include "common/data/files.h"
#include "common/data/whole_file.h"

namespace kvizomat {
namespace {

constexpr std::string_view kWithDiacriticsPrefix = "otazky.l";
constexpr std::string_view kPlainPrefix = "otazky.b";

}  // namespace

std::filesystem::path PlainCopyLocation(const std::filesystem::path& withDiacritics) {
    std::string name = withDiacritics.filename().string();
    if (name.starts_with(kWithDiacriticsPrefix)) {
        name.replace(0, kWithDiacriticsPrefix.size(), kPlainPrefix);
    }
    return withDiacritics.parent_path() / name;
}

void AppendQuestionRecord(const std::filesystem::path& withDiacritics, const QuestionRecord& record) {
    LockedAppend file(withDiacritics);
    file.Append(QuestionRecordBytes(record), true);
    file.Close();
}

void WritePlainCopy(const std::filesystem::path& withDiacritics) {
    WriteWholeFile(PlainCopyLocation(withDiacritics), ToPlainLetters(ReadWholeFile(withDiacritics)));
}

void StoreQuestion(const std::filesystem::path& withDiacritics, const QuestionRecord& record) {
    LockedAppend file(withDiacritics);
    file.Append(QuestionRecordBytes(record), true);
    WritePlainCopy(withDiacritics);
    file.Close();
}

void WriteQuestionFilePair(const std::filesystem::path& withDiacritics, std::string_view bytes, WriteRules rules) {
    const std::string plain = ToPlainLetters(bytes);
    WriteRules plainRules = rules;
    plainRules.existing = Existing::Replace;
    // The "l" file goes first, as the editor writes it.
    const NewFile files[] = {{withDiacritics, bytes, rules}, {PlainCopyLocation(withDiacritics), plain, plainRules}};
    WriteWholeFiles(files);
}

}  // namespace kvizomat
