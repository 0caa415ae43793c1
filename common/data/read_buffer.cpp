// The buffer's two homes: the heap, or an anonymous mapping cut to a
// multiple of the huge page size at a huge page boundary (mmap aligns only
// to ordinary pages on older kernels, and a huge page cannot straddle).
#include "common/data/read_buffer.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>
#include <utility>

namespace kvizomat {
namespace {

std::size_t RoundUp(std::size_t bytes, std::size_t unit) { return (bytes + unit - 1) / unit * unit; }

// An aligned mapping of the given length (a multiple of the huge page), or
// nullptr.
char* MapAligned(std::size_t length) {
    const std::size_t slack = ReadBuffer::kHugePageBytes;
    void* mapped = ::mmap(nullptr, length + slack, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        return nullptr;
    }
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = RoundUp(start, ReadBuffer::kHugePageBytes);
    if (aligned > start) {
        ::munmap(mapped, aligned - start);
    }
    const std::uintptr_t end = start + length + slack;
    if (end > aligned + length) {
        ::munmap(reinterpret_cast<void*>(aligned + length), end - (aligned + length));
    }
    char* data = reinterpret_cast<char*>(aligned);
    // Advice only: where huge pages are off, the mapping is ordinary memory.
    ::madvise(data, length, MADV_HUGEPAGE);
    return data;
}

}  // namespace

ReadBuffer::ReadBuffer(std::size_t capacity) : capacity_(capacity) {
    if (capacity >= kMappedFromBytes) {
        const std::size_t length = RoundUp(capacity, kHugePageBytes);
        if (char* mapped = MapAligned(length)) {
            data_ = mapped;
            mappedBytes_ = length;
            return;
        }
    }
    data_ = new char[capacity];
}

ReadBuffer::~ReadBuffer() { Release(); }

ReadBuffer::ReadBuffer(ReadBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      capacity_(std::exchange(other.capacity_, 0)),
      mappedBytes_(std::exchange(other.mappedBytes_, 0)) {}

ReadBuffer& ReadBuffer::operator=(ReadBuffer&& other) noexcept {
    if (this != &other) {
        Release();
        data_ = std::exchange(other.data_, nullptr);
        capacity_ = std::exchange(other.capacity_, 0);
        mappedBytes_ = std::exchange(other.mappedBytes_, 0);
    }
    return *this;
}

void ReadBuffer::Release() {
    if (mappedBytes_ != 0) {
        ::munmap(data_, mappedBytes_);
    } else {
        delete[] data_;
    }
    data_ = nullptr;
    capacity_ = 0;
    mappedBytes_ = 0;
}

}  // namespace kvizomat
