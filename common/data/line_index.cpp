// The line index: a pass over the text 64 bytes at a time that turns the
// CR and LF bytes of each block into one mask of line ends, and a walk over
// the set bits of the masks that notes where each line starts. The walk
// costs a few instructions per line, the pass a fraction of one per byte.
#include "common/data/line_index.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kvizomat {
namespace {

constexpr std::size_t kBlock = 64;
// Room for the starts of a whole block and the eight written past them.
constexpr std::size_t kRoom = kBlock + 8 + 1;

}  // namespace

std::uint64_t LineEndMaskPlain(const char* block, char nextByte) {
    std::uint64_t ends = 0;
    for (std::size_t i = 0; i < kBlock; ++i) {
        const char following = i + 1 < kBlock ? block[i + 1] : nextByte;
        if (block[i] == '\n' || (block[i] == '\r' && following != '\n')) {
            ends |= std::uint64_t{1} << i;
        }
    }
    return ends;
}

namespace {

// The bytes of a block that end a line, and those that equal the leading byte.
struct BlockMasks {
    std::uint64_t ends = 0;
    std::uint64_t leading = 0;
};

std::uint64_t EndsOf(std::uint64_t crs, std::uint64_t lfs, char nextByte) {
    const std::uint64_t lfFollows = (lfs >> 1) | (nextByte == '\n' ? std::uint64_t{1} << 63 : 0);
    return lfs | (crs & ~lfFollows);
}

#if defined(__SSE2__)
inline BlockMasks VectorMasks(const char* block, char nextByte, char leading) {
    const __m128i parts[4] = {
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(block)),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16)),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 32)),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 48)),
    };
    auto maskOf = [&parts](char byte) {
        const __m128i wanted = _mm_set1_epi8(byte);
        auto part = [&](int index) {
            return static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(parts[index], wanted))));
        };
        return part(0) | part(1) << 16 | part(2) << 32 | part(3) << 48;
    };
    return {EndsOf(maskOf('\r'), maskOf('\n'), nextByte), maskOf(leading)};
}
#else
inline BlockMasks VectorMasks(const char* block, char nextByte, char leading) {
    std::uint64_t leadingBits = 0;
    for (std::size_t i = 0; i < kBlock; ++i) {
        leadingBits |= block[i] == leading ? std::uint64_t{1} << i : 0;
    }
    return {LineEndMaskPlain(block, nextByte), leadingBits};
}
#endif

// The set bits of a word, without the processor's own instruction, which
// the baseline of the architecture lacks; it is needed once per led line.
inline int CountBits(std::uint64_t bits) {
    bits = bits - ((bits >> 1) & 0x5555555555555555ULL);
    bits = (bits & 0x3333333333333333ULL) + ((bits >> 2) & 0x3333333333333333ULL);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<int>((bits * 0x0101010101010101ULL) >> 56);
}

}  // namespace

std::uint64_t LineEndMask(const char* block, char nextByte) { return VectorMasks(block, nextByte, '\0').ends; }

LineIndex::LineIndex(std::string_view text, char leading) : text_(text) {
    // Room for a line in every 16 bytes to begin with; each block makes
    // sure of room for all the starts it can hold before it writes them.
    starts_.resize(text.size() / 16 + kRoom);
    led_.resize(text.size() / 64 + kRoom);
    std::size_t lines = 0;
    std::size_t ledLines = 0;
    // A line starts at the text's start and after every line end that is
    // not the text's last byte.
    std::uint64_t startsNext = text.empty() ? 0 : 1;
    for (std::size_t base = 0; base < text.size(); base += kBlock) {
        BlockMasks masks;
        std::uint64_t inText = ~std::uint64_t{0};
        if (base + kBlock <= text.size()) {
            masks = VectorMasks(text.data() + base, base + kBlock < text.size() ? text[base + kBlock] : '\0', leading);
        } else {
            char last[kBlock] = {};
            std::memcpy(last, text.data() + base, text.size() - base);
            masks = VectorMasks(last, '\0', leading);
            inText = (std::uint64_t{1} << (text.size() - base)) - 1;
        }
        std::uint64_t startBits = (startsNext | (masks.ends << 1)) & inText;
        startsNext = masks.ends >> 63;
        if (starts_.size() - lines < kRoom) {
            starts_.resize(starts_.size() * 2);
        }
        if (led_.size() - ledLines < kRoom) {
            led_.resize(led_.size() * 2);
        }
        // A led line's index: the lines before the block and those that
        // start in it before the line.
        for (std::uint64_t led = startBits & masks.leading; led != 0; led &= led - 1) {
            const std::uint64_t before = (led & (~led + 1)) - 1;
            led_[ledLines++] = static_cast<std::uint32_t>(lines + static_cast<std::size_t>(CountBits(startBits & before)));
        }
        // Eight starts are written whatever the block holds, and the count
        // moves by as many as it holds, so that a varying number of lines
        // is not a branch for the processor to miss.
        const int count = CountBits(startBits);
        std::uint32_t* out = starts_.data() + lines;
        for (int written = 0; written < count; written += 8) {
            for (int i = 0; i < 8; ++i) {
                out[written + i] = static_cast<std::uint32_t>(base + static_cast<std::size_t>(std::countr_zero(startBits)));
                startBits &= startBits - 1;
            }
        }
        lines += static_cast<std::size_t>(count);
    }
    starts_.resize(lines + 1);
    starts_[lines] = static_cast<std::uint32_t>(text.size());
    led_.resize(ledLines);
}

}  // namespace kvizomat
