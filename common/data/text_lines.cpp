// Line splitting 64 bytes at a time: the CR, LF and leading bytes of a
// block are turned into bit masks by a few vector compares, and lines are
// read off the masks. Reading a line then waits on nothing but clearing a
// bit, where a byte-by-byte search waits on every byte it loads, and a
// block without the leading byte costs no branch at all.
#include "common/data/text_lines.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace kvizomat {
namespace {

constexpr std::size_t kBlock = 64;

// Bit i for byte i of a block of 64.
struct BlockMasks {
    std::uint64_t crs = 0;
    std::uint64_t lfs = 0;
    std::uint64_t leading = 0;
};

BlockMasks PlainMasks(const char* block, char leading) {
    BlockMasks masks;
    for (std::size_t i = 0; i < kBlock; ++i) {
        masks.crs |= block[i] == '\r' ? std::uint64_t{1} << i : 0;
        masks.lfs |= block[i] == '\n' ? std::uint64_t{1} << i : 0;
        masks.leading |= block[i] == leading ? std::uint64_t{1} << i : 0;
    }
    return masks;
}

#if defined(__x86_64__)
inline BlockMasks Sse2Masks(const char* block, char leading) {
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i lead = _mm_set1_epi8(leading);
    BlockMasks masks;
    for (int part = 0; part < 4; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
        auto bits = [part](__m128i matches) {
            return std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(matches))} << (16 * part);
        };
        masks.crs |= bits(_mm_cmpeq_epi8(bytes, cr));
        masks.lfs |= bits(_mm_cmpeq_epi8(bytes, lf));
        masks.leading |= bits(_mm_cmpeq_epi8(bytes, lead));
    }
    return masks;
}

// For reading lines only: no leading byte.
[[gnu::target("avx2,bmi")]] inline BlockMasks Avx2LineMasks(const char* block, char) {
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i lf = _mm256_set1_epi8('\n');
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32));
    auto bits = [](__m256i matches) __attribute__((target("avx2"))) {
        return std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(matches))};
    };
    return {bits(_mm256_cmpeq_epi8(low, cr)) | bits(_mm256_cmpeq_epi8(high, cr)) << 32,
            bits(_mm256_cmpeq_epi8(low, lf)) | bits(_mm256_cmpeq_epi8(high, lf)) << 32, 0};
}

// For the led lines only: a CR or an LF as one mask, in crs.
[[gnu::target("avx2,bmi")]] inline BlockMasks Avx2EndMasks(const char* block, char leading) {
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i lf = _mm256_set1_epi8('\n');
    const __m256i lead = _mm256_set1_epi8(leading);
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32));
    auto bits = [](__m256i matches) __attribute__((target("avx2"))) {
        return std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(matches))};
    };
    const std::uint64_t ends = bits(_mm256_or_si256(_mm256_cmpeq_epi8(low, cr), _mm256_cmpeq_epi8(low, lf))) |
                               bits(_mm256_or_si256(_mm256_cmpeq_epi8(high, cr), _mm256_cmpeq_epi8(high, lf))) << 32;
    return {ends, 0, bits(_mm256_cmpeq_epi8(low, lead)) | bits(_mm256_cmpeq_epi8(high, lead)) << 32};
}
#endif

using MasksOf = BlockMasks (*)(const char*, char);

// The masks of the 64 bytes from the offset; bytes past the text's end are
// taken as 0, which is none of CR, LF or a leading byte other than 0.
template <MasksOf Masks>
[[gnu::always_inline]] inline BlockMasks MasksFrom(std::string_view text, std::size_t at, char leading) {
    if (text.size() - at >= kBlock) {
        return Masks(text.data() + at, leading);
    }
    char padded[kBlock] = {};
    std::memcpy(padded, text.data() + at, text.size() - at);
    BlockMasks masks = Masks(padded, leading);
    masks.leading &= (std::uint64_t{1} << (text.size() - at)) - 1;
    return masks;
}

template <MasksOf Masks>
[[gnu::always_inline]] inline std::vector<std::uint32_t> FindLedLines(std::string_view text, char leading) {
    // Room for a record of seven lines in every 128 bytes to begin with,
    // and always for all a block can add and one more.
    constexpr std::size_t kRoom = kBlock + 1;
    std::vector<std::uint32_t> starts(text.size() / 128 + kRoom);
    std::size_t count = 0;
    // 1 when the block's first byte follows a CR or an LF, or is the text's.
    std::uint64_t endBefore = 1;
    for (std::size_t base = 0; base < text.size(); base += kBlock) {
        const BlockMasks masks = MasksFrom<Masks>(text, base, leading);
        const std::uint64_t ends = masks.crs | masks.lfs;
        std::uint64_t led = masks.leading & ((ends << 1) | endBefore);
        endBefore = ends >> 63;
        if (starts.size() - count < kRoom) {
            starts.resize(starts.size() * 2);
        }
        // The block's first led line is written whether there is one or not
        // and counted only if there is: a branch taken in one block of two
        // or so would be mispredicted about as often.
        starts[count] = static_cast<std::uint32_t>(base + static_cast<std::size_t>(std::countr_zero(led)));
        count += led != 0 ? 1 : 0;
        for (led &= led - 1; led != 0; led &= led - 1) {
            starts[count++] = static_cast<std::uint32_t>(base + static_cast<std::size_t>(std::countr_zero(led)));
        }
    }
    starts.resize(count);
    return starts;
}

template <MasksOf Masks>
[[gnu::always_inline]] inline LinesRead ReadLines(std::string_view text, std::size_t start,
                                                  std::span<std::string_view> lines) {
    std::size_t count = 0;
    std::size_t lineStart = start;
    // The block starts at the line's start or, for a line longer than a
    // block, right after the block before.
    for (std::size_t base = start; count < lines.size() && lineStart < text.size();) {
        const BlockMasks masks = MasksFrom<Masks>(text, base, '\0');
        // A line's last byte is an LF or a CR that no LF follows; a CR LF
        // leaves the CR out of the line's text.
        const bool lfAfter = base + kBlock < text.size() && text[base + kBlock] == '\n';
        const bool crBefore = base > 0 && text[base - 1] == '\r';
        std::uint64_t lastBytes = masks.lfs | (masks.crs & ~((masks.lfs >> 1) | std::uint64_t{lfAfter} << 63));
        const std::uint64_t crLfs = masks.lfs & ((masks.crs << 1) | std::uint64_t{crBefore});
        for (; lastBytes != 0 && count < lines.size(); lastBytes &= lastBytes - 1) {
            const std::size_t bit = static_cast<std::size_t>(std::countr_zero(lastBytes));
            const std::size_t textEnd = base + bit - (crLfs >> bit & 1);
            lines[count++] = text.substr(lineStart, textEnd - lineStart);
            lineStart = base + bit + 1;
        }
        if (count < lines.size() && base + kBlock >= text.size() && lineStart < text.size()) {
            // A last line without an end.
            lines[count++] = text.substr(lineStart);
            lineStart = text.size();
        }
        base = std::max(lineStart, base + kBlock);
    }
    return {count, lineStart};
}

#if defined(__x86_64__)
[[gnu::target("avx2,bmi")]] std::vector<std::uint32_t> Avx2LedLines(std::string_view text, char leading) {
    return FindLedLines<Avx2EndMasks>(text, leading);
}
[[gnu::target("avx2,bmi")]] LinesRead Avx2ReadLines(std::string_view text, std::size_t start,
                                                    std::span<std::string_view> lines) {
    return ReadLines<Avx2LineMasks>(text, start, lines);
}
bool HasAvx2() { return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi"); }
#endif

}  // namespace

bool MasksRun(LineMasks masks) {
    switch (masks) {
    // Each processor's cases say what it runs, whatever the others say.
    // NOLINTNEXTLINE(bugprone-branch-clone)
    case LineMasks::Plain:
    case LineMasks::Fastest: return true;
#if defined(__x86_64__)
    case LineMasks::Sse2: return true;
    case LineMasks::Avx2: return HasAvx2();
#else
    case LineMasks::Sse2:
    case LineMasks::Avx2: return false;
#endif
    }
    return false;
}

namespace {

LineMasks Chosen(LineMasks masks) {
    if (masks != LineMasks::Fastest) {
        return masks;
    }
#if defined(__x86_64__)
    return HasAvx2() ? LineMasks::Avx2 : LineMasks::Sse2;
#else
    return LineMasks::Plain;
#endif
}

}  // namespace

std::vector<std::uint32_t> LedLineStarts(std::string_view text, char leading, LineMasks masks) {
    switch (Chosen(masks)) {
#if defined(__x86_64__)
    case LineMasks::Avx2: return Avx2LedLines(text, leading);
    case LineMasks::Sse2: return FindLedLines<Sse2Masks>(text, leading);
#endif
    default: return FindLedLines<PlainMasks>(text, leading);
    }
}

LinesRead LinesFrom(std::string_view text, std::size_t start, std::span<std::string_view> lines, LineMasks masks) {
    switch (Chosen(masks)) {
#if defined(__x86_64__)
    case LineMasks::Avx2: return Avx2ReadLines(text, start, lines);
    case LineMasks::Sse2: return ReadLines<Sse2Masks>(text, start, lines);
#endif
    default: return ReadLines<PlainMasks>(text, start, lines);
    }
}

TextLine LineAt(std::string_view text, std::size_t start, LineMasks masks) {
    std::string_view line;
    const LinesRead read = LinesFrom(text, start, std::span(&line, 1), masks);
    return {line, read.next};
}

std::size_t CountLineEnds(std::string_view text) {
    std::size_t ends = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // A CR that an LF follows is counted with the LF.
        ends += text[at] == '\n' || (text[at] == '\r' && (at + 1 == text.size() || text[at + 1] != '\n')) ? 1 : 0;
    }
    return ends;
}

}  // namespace kvizomat
