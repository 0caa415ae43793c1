// The lines of a text in memory, split as the data files split them: CR LF,
// a lone CR or a lone LF ends a line, and a last line without an end is a
// line too. A line starts at offset 0 and at every offset that a line gives
// as its next, up to the text's size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kvizomat {

// Offsets are kept in 32 bits: texts of at most 4 GiB.
inline constexpr std::size_t kMaxLinesTextSize = UINT32_MAX;

// The ways of turning 64 bytes into masks of their CR, LF and leading
// bytes; every one gives the same lines.
enum class LineMasks {
    Plain,    // byte by byte
    Sse2,     // 16 bytes at a time, on every x86-64 processor
    Avx2,     // 32 bytes at a time
    Fastest,  // the fastest this processor runs
};
bool MasksRun(LineMasks masks);

struct TextLine {
    std::string_view text;  // without its end
    std::size_t next = 0;   // where the line after it starts; the text's size after the last line
};
// The line that starts at the offset, which is below the text's size.
TextLine LineAt(std::string_view text, std::size_t start, LineMasks masks = LineMasks::Fastest);

// The lines from the one that starts at the offset on, as many as there
// are views or the text still holds: how many were read and where the line
// after the last of them starts.
struct LinesRead {
    std::size_t count = 0;
    std::size_t next = 0;
};
LinesRead LinesFrom(std::string_view text, std::size_t start, std::span<std::string_view> lines,
                    LineMasks masks = LineMasks::Fastest);

// The starts of the lines whose first byte is the leading byte, in order.
// A byte starts a line when it is the text's first or follows a CR or an LF.
std::vector<std::uint32_t> LedLineStarts(std::string_view text, char leading, LineMasks masks = LineMasks::Fastest);

// The line ends in the text: the number of a line (from 1) that starts at
// an offset is one more than the line ends before it.
std::size_t CountLineEnds(std::string_view text);

}  // namespace kvizomat
