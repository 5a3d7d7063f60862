// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "levelmemory.h"

#include <cstring>
#include <limits>
#include <new>
#include <utility>

// The platform's own calls stay here and in the header: mmap, madvise and mremap on Linux,
// the streaming stores where there is SSE2.
#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

#if !defined(__linux__)
// A cache line: the streaming stores want 16 bytes, and blocks sit best on whole lines.
constexpr std::align_val_t Alignment{64};
#endif

// A count of doubles that no size_t holds in bytes (on a 32-bit system) is memory that
// cannot be had.
std::size_t bytesOf(std::size_t doubles)
{
    if (doubles > std::numeric_limits<std::size_t>::max() / sizeof(double))
        throw std::bad_alloc();
    return doubles * sizeof(double);
}

// Fresh room of `bytes`, more than 0. `zeroed`: it must read 0.
double *take(std::size_t bytes, [[maybe_unused]] bool zeroed)
{
#if defined(__linux__)
    // Fresh mapped pages read 0 anyway.
    void *room = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (room == MAP_FAILED)
        throw std::bad_alloc();
    madvise(room, bytes, MADV_HUGEPAGE);
    return static_cast<double *>(room);
#else
    void *room = ::operator new(bytes, Alignment);
    if (zeroed)
        std::memset(room, 0, bytes);
    return static_cast<double *>(room);
#endif
}

void give(double *data, [[maybe_unused]] std::size_t bytes) noexcept
{
#if defined(__linux__)
    munmap(data, bytes);
#else
    ::operator delete(data, Alignment);
#endif
}

} // namespace

LevelMemory::LevelMemory(std::size_t doubles)
    : m_bytes(bytesOf(doubles))
{
    if (m_bytes > 0)
        m_data = take(m_bytes, true);
}

LevelMemory::LevelMemory(LevelMemory &&other) noexcept
    : m_data(std::exchange(other.m_data, nullptr))
    , m_bytes(std::exchange(other.m_bytes, 0))
{ }

LevelMemory &LevelMemory::operator=(LevelMemory &&other) noexcept
{
    std::swap(m_data, other.m_data);
    std::swap(m_bytes, other.m_bytes);
    return *this;
}

LevelMemory::~LevelMemory()
{
    release();
}

void LevelMemory::release() noexcept
{
    if (m_data)
        give(m_data, m_bytes);
    m_data = nullptr;
    m_bytes = 0;
}

void LevelMemory::resize(std::size_t doubles)
{
    const std::size_t bytes = bytesOf(doubles);
    if (m_data && bytes == m_bytes)
        return;
#if defined(__linux__)
    if (m_data && bytes > 0 && bytes < m_bytes) {
        if (mremap(m_data, m_bytes, bytes, 0) == MAP_FAILED)
            throw std::bad_alloc();
        m_bytes = bytes;
        return;
    }
#endif
    // The old room goes first: the two are never held at once.
    release();
    if (bytes > 0) {
        m_data = take(bytes, false);
        m_bytes = bytes;
    }
}
