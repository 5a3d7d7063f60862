// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#else
#include <algorithm>
#endif

// Room for a level of probabilities, or a block of one, that reads 0 when new. On Linux it
// is mapped in huge pages where the system gives them: a card's sources lie all over the
// level, and with small pages most of them would miss the page table cache. Elsewhere it
// is plain memory.
class LevelMemory
{
public:
    LevelMemory() = default;
    // Room for `doubles`, all 0; none for 0. Throws std::bad_alloc.
    explicit LevelMemory(std::size_t doubles);
    LevelMemory(LevelMemory &&other) noexcept;
    LevelMemory &operator=(LevelMemory &&other) noexcept;
    LevelMemory(const LevelMemory &) = delete;
    LevelMemory &operator=(const LevelMemory &) = delete;
    ~LevelMemory();

    double *data() const { return m_data; }
    std::size_t bytes() const { return m_bytes; }
    double &operator[](std::size_t i) const { return m_data[i]; }

    // Room for `doubles` whose old contents are not kept: the caller writes it whole. A
    // smaller block keeps its pages where they shrink in place (they need no clearing and
    // stay in their huge pages); a larger one takes new ones. Throws std::bad_alloc.
    void resize(std::size_t doubles);

    // Copies `length` doubles, an even number, to `to` past the cache, as only the next card
    // reads them, and clears `from` for the next target. `to` is 16-byte aligned. Inline:
    // it runs once a target, in the deals' innermost loops.
    static void writeThrough(double *to, double *from, std::size_t length)
    {
#if defined(__SSE2__)
        for (std::size_t i = 0; i < length; i += 2) {
            _mm_stream_pd(to + i, _mm_loadu_pd(from + i));
            _mm_storeu_pd(from + i, _mm_setzero_pd());
        }
#else
        std::copy(from, from + length, to);
        std::fill(from, from + length, 0.0);
#endif
    }
    // What writeThrough wrote is seen by the thread that joins this one.
    static void fenceWrites()
    {
#if defined(__SSE2__)
        _mm_sfence();
#endif
    }

private:
    void release() noexcept;

    double *m_data = nullptr;
    std::size_t m_bytes = 0;
};
