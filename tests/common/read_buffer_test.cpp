// Whole files in memory: a large file's bytes in a mapping of their own at a
// huge page boundary, a small one's on the heap, every byte as in the file
// either way, a buffer handed on by a move freed once, and a reader that
// keeps its buffer from read to read.
#include "common/data/read_buffer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include <gtest/gtest.h>

#include "common/data/files.h"
#include "tests/support/scratch_folder.h"

namespace kvizomat {
namespace {

std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t index = 0; index < size; ++index) {
        bytes[index] = static_cast<char>(index * 7 + index / 4096);
    }
    return bytes;
}

TEST(ReadBuffer, LargeFilesLieInAlignedMappingsAndReadWhole) {
    struct Case {
        std::size_t size;
        bool mapped;
    };
    // Around the mapping's threshold, and past two huge pages.
    const Case cases[] = {
        {0, false},
        {ReadBuffer::kMappedFromBytes - 2, false},
        {ReadBuffer::kMappedFromBytes - 1, true},
        {ReadBuffer::kHugePageBytes, true},
        {2 * ReadBuffer::kHugePageBytes + 12345, true},
    };
    testing::ScratchFolder scratch;
    for (const Case& c : cases) {
        const std::string bytes = Pattern(c.size);
        const std::filesystem::path path = scratch.path() / ("file" + std::to_string(c.size));
        testing::PutFile(path, bytes);
        // The read asks for one byte more than the size.
        const ReadBuffer buffer(c.size + 1);
        EXPECT_EQ(buffer.Mapped(), c.mapped) << c.size;
        if (buffer.Mapped()) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffer.data()) % ReadBuffer::kHugePageBytes, 0u) << c.size;
        }
        EXPECT_TRUE(FileBytes::Read(path).View() == bytes) << c.size;
    }
}

TEST(ReadBuffer, AMovedBufferKeepsItsBytesAndLeavesNoneBehind) {
    ReadBuffer first(ReadBuffer::kHugePageBytes);
    first.data()[ReadBuffer::kHugePageBytes - 1] = 'x';
    ReadBuffer second(std::move(first));
    // The moved-from buffer is what is checked here.
    // NOLINTBEGIN(bugprone-use-after-move,clang-analyzer-cplusplus.Move)
    EXPECT_EQ(first.data(), nullptr);
    EXPECT_EQ(first.capacity(), 0u);
    // NOLINTEND(bugprone-use-after-move,clang-analyzer-cplusplus.Move)
    EXPECT_EQ(second.data()[ReadBuffer::kHugePageBytes - 1], 'x');
    ReadBuffer third(16);
    third = std::move(second);
    EXPECT_TRUE(third.Mapped());
    EXPECT_EQ(third.data()[ReadBuffer::kHugePageBytes - 1], 'x');
}

// The game reads its question file once per level: the buffer stays, and
// each read shows exactly the file as it is now, shorter or longer.
TEST(ReadBuffer, AReaderKeepsItsBufferFromReadToReadAndShowsEachFileWhole) {
    testing::ScratchFolder scratch;
    const std::filesystem::path path = scratch.path() / "otazky.l00";
    const std::string large = Pattern(ReadBuffer::kMappedFromBytes * 3);
    const std::string small = Pattern(1000);
    FileReader reader;
    testing::PutFile(path, large);
    const std::string_view first = reader.Read(path);
    EXPECT_TRUE(first == large);
    const char* const kept = first.data();
    EXPECT_EQ(reader.Read(path).data(), kept);
    testing::PutFile(path, small);
    const std::string_view shorter = reader.Read(path);
    EXPECT_EQ(shorter.data(), kept);
    EXPECT_TRUE(shorter == small);
    testing::PutFile(path, large + large);
    EXPECT_TRUE(reader.Read(path) == large + large);
    EXPECT_THROW(reader.Read(scratch.path() / "missing"), FileError);
    testing::PutFile(path, small);
    EXPECT_TRUE(reader.Read(path) == small);
}

}  // namespace
}  // namespace kvizomat
