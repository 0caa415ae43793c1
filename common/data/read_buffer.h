// Memory for a whole file read at once. A large file's bytes go into a
// mapping of their own, aligned to the processor's huge pages and advised
// for them: each 4 KiB page of a fresh heap buffer is a page fault when the
// read first writes it, which made a single read of a 12 MB question file
// ten times slower than the copy itself; a huge page is one fault for
// 2 MiB. Where the kernel gives no huge pages, the mapping is ordinary
// memory and costs what the heap did. Small files stay on the heap, where
// a huge page would only be more to clear.
#pragma once

#include <cstddef>

namespace kvizomat {

class ReadBuffer {
public:
    static constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;
    static constexpr std::size_t kMappedFromBytes = std::size_t{256} << 10;

    ReadBuffer() = default;
    // At least the capacity, uninitialised; std::bad_alloc when there is
    // no memory for it.
    explicit ReadBuffer(std::size_t capacity);
    ~ReadBuffer();
    ReadBuffer(ReadBuffer&& other) noexcept;
    ReadBuffer& operator=(ReadBuffer&& other) noexcept;
    ReadBuffer(const ReadBuffer&) = delete;
    ReadBuffer& operator=(const ReadBuffer&) = delete;

    char* data() const { return data_; }
    std::size_t capacity() const { return capacity_; }
    // Whether the bytes lie in a mapping of their own rather than the heap.
    bool Mapped() const { return mappedBytes_ != 0; }

private:
    void Release();

    char* data_ = nullptr;
    std::size_t capacity_ = 0;
    std::size_t mappedBytes_ = 0;  // 0: from the heap
};

}  // namespace kvizomat
