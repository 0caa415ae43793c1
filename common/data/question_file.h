// The question-file format that the editor writes and the game reads: the
// file names, the seven-line record, the level matching of the game's scan,
// and the plain-letter table of the companion files.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "common/data/levels.h"

namespace kvizomat {

// "l" files hold the texts with diacritics, "b" files their plain copies.
enum class QuestionFileKind { WithDiacritics, Plain };

// Numbers 00 to 98; file 99 is never offered nor created.
inline constexpr int kMaxQuestionFiles = 99;

inline constexpr char kRecordMarker = 4;
inline constexpr std::string_view kLineEnd = "\r\n";
inline constexpr std::string_view kLabelA = "Alfa:";
inline constexpr std::string_view kLabelB = "Beta:";
inline constexpr std::string_view kLabelC = "Gama:";
inline constexpr std::string_view kLabelD = "Delta:";
inline constexpr std::string_view kLabelCorrect = "Good:";
// A record is the marker line and the six lines that follow it.
inline constexpr int kRecordLines = 7;
// Every text of a question is a string of at most 255 characters: of a
// longer line the reader keeps that many and passes over the rest, so that
// no file can make a screen take longer than its longest text may.
inline constexpr std::size_t kMaxRecordLineLength = 255;

// "otazky.l07", "otazky.b42".
std::string QuestionFileName(QuestionFileKind kind, int number);

struct QuestionRecord {
    int level = 1;
    std::string questionText;
    std::string optionA;
    std::string optionB;
    std::string optionC;
    std::string optionD;
    char correctLetter = 'A';  // upper case
};

// The longest texts the editor takes, in bytes of code page 852 (one per
// typed character); every text holds at least one.
inline constexpr int kMaxQuestionLength = 53;
inline constexpr int kMaxShortOptionLength = 17;  // options A and C
inline constexpr int kMaxLongOptionLength = 25;   // options B and D

// The record's seven lines, each ended by CR LF, as one block of bytes.
std::string QuestionRecordBytes(const QuestionRecord& record);

// Whether a record's number line belongs to the level: "1." against a
// one-digit level, the first two characters against a two-digit one. The
// game's scan and its completeness check both decide by this alone, so a
// level that passed the check always has a record to play. Both look at no
// more than the line's first two characters.
bool RecordMatchesLevel(std::string_view numberLine, std::string_view levelText);
// The level from 1 to 15 that RecordMatchesLevel gives the number line, or
// 0 when it matches none: the completeness check's view of the same rule.
int LevelPickedBy(std::string_view numberLine);

// What makes a record unplayable. Such a file is refused as a whole rather
// than played with a question whose correct answer cannot be known.
enum class RecordFault {
    CutShort,       // the file ends inside the record
    NumberLine,     // not a level number without leading zero and a full stop
    EmptyQuestion,  // nothing after the full stop
    Label,          // an option or answer line too short to hold its label
    EmptyOption,    // nothing after the label
    CorrectLetter,  // the answer line holds anything but A, B, C or D
};

struct RecordProblem {
    RecordFault fault = RecordFault::CutShort;
    int lineInRecord = 1;  // 1 is the marker line
};

// A record's texts as views into the lines it was read from.
struct QuestionRecordView {
    int level = 1;
    std::string_view questionText;
    std::string_view optionA;
    std::string_view optionB;
    std::string_view optionC;
    std::string_view optionD;
    char correctLetter = 'A';
};

// Reads the six lines after a marker line (the number line first), each
// cut at kMaxRecordLineLength. The labels are passed over by their lengths,
// whatever they spell. A level outside 1 to 15 is not a fault: such a
// record belongs to no level.
std::variant<QuestionRecordView, RecordProblem> ParseQuestionRecordView(
    std::span<const std::string_view> linesAfterMarker);
std::variant<QuestionRecord, RecordProblem> ParseQuestionRecord(std::span<const std::string> linesAfterMarker);
// The record with texts of its own, outliving the lines it was read from.
QuestionRecord OwnedRecord(const QuestionRecordView& view);

// The text of the option that the letter names.
std::string_view OptionText(const QuestionRecordView& record, char letter);
const std::string& OptionText(const QuestionRecord& record, char letter);

// A whole decimal number, with an optional sign and leading zeros ("01").
// Anything else, an empty text included, is nothing. Values beyond the
// range of any file or level number saturate instead of overflowing.
std::optional<long long> ParseWholeNumber(std::string_view text);

// The eleven letters of code page 852 that the plain copies spell without
// their accents; every other byte, other accented letters included, stays.
struct PlainLetter {
    std::uint8_t code;
    char plain;
};
inline constexpr std::array<PlainLetter, 11> PlainLetters = {{
    // CP852  letter  written as
    {150, 'l'},  // ľ
    {231, 's'},  // š
    {159, 'c'},  // č
    {212, 'd'},  // ď
    {229, 'n'},  // ň
    {236, 'y'},  // ý
    {156, 't'},  // ť
    {167, 'z'},  // ž
    {166, 'Z'},  // Ž
    {172, 'C'},  // Č
    {230, 'S'},  // Š
}};

// The plain copy of an "l" file's bytes: the same length, byte for byte.
std::string ToPlainLetters(std::string_view withDiacritics);

}  // namespace kvizomat
