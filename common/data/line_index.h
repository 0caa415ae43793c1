// Where the lines of a text in memory start, found in one pass over its
// bytes, and which of them start with a given byte. Lines are split as the
// data files split them: CR LF, a lone CR or a lone LF ends a line, and a
// last line without an end is a line too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kvizomat {

class LineIndex {
public:
    // The text must stay alive as long as the index; at most 4 GiB of it.
    LineIndex(std::string_view text, char leading);

    static constexpr std::size_t kMaxTextSize = UINT32_MAX;

    std::size_t LineCount() const { return starts_.size() - 1; }
    // Line i (from 0) without its end.
    std::string_view Line(std::size_t index) const {
        const std::size_t start = starts_[index];
        std::size_t end = starts_[index + 1];
        // A line's last byte is an LF (after a CR or not), a lone CR, or no
        // line end at all at the text's end.
        if (end > start && text_[end - 1] == '\n') {
            --end;
            if (end > start && text_[end - 1] == '\r') {
                --end;
            }
        } else if (end > start && text_[end - 1] == '\r') {
            --end;
        }
        return {text_.data() + start, end - start};
    }
    std::size_t LineStart(std::size_t index) const { return starts_[index]; }
    // The indexes of the lines whose first byte is the leading byte, in order.
    const std::vector<std::uint32_t>& LinesLedBy() const { return led_; }

private:
    std::string_view text_;
    std::vector<std::uint32_t> starts_;  // every line's first byte, then the text's size
    std::vector<std::uint32_t> led_;
};

// The two masks of a block of 64 bytes, bit i for byte i: the bytes that
// end a line (an LF, or a CR that no LF follows; nextByte is the byte after
// the block, or 0 at the text's end), computed byte by byte. The index
// uses a vectorised form where the processor has one; both must agree.
std::uint64_t LineEndMaskPlain(const char* block, char nextByte);
std::uint64_t LineEndMask(const char* block, char nextByte);

}  // namespace kvizomat
