// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The random numbers of one trial: xoshiro256** started from the run's seed and the
// trial's number alone, so that a trial rolls the same dice and deals the same cards
// whichever thread runs it, and whatever ran before it.
class TrialRandom
{
public:
    TrialRandom(std::uint32_t seed, std::uint64_t trial)
    {
        std::uint64_t mix = (std::uint64_t(seed) << 32 | 0x5eedu) ^ (trial * Golden);
        for (std::uint64_t &word : m_state)
            word = splitMix(mix);
    }

    std::uint64_t operator()()
    {
        const std::uint64_t result = rotate(m_state[1] * 5, 7) * 9;
        const std::uint64_t t = m_state[1] << 17;
        m_state[2] ^= m_state[0];
        m_state[3] ^= m_state[1];
        m_state[1] ^= m_state[2];
        m_state[0] ^= m_state[3];
        m_state[2] ^= t;
        m_state[3] = rotate(m_state[3], 45);
        return result;
    }

    // A uniform draw from 0..bound-1 with no bias.
    std::uint32_t below(std::uint32_t bound) { return below(*this, bound); }

    // The same from any source of 64 random bits (Lemire's multiply and shift): the few
    // products that would favour some values are thrown back and drawn again.
    template<class Bits>
    static std::uint32_t below(Bits &bits, std::uint32_t bound)
    {
        std::uint64_t product = (bits() >> 32) * bound;
        if (std::uint32_t(product) < bound) {
            const std::uint32_t rejected = std::uint32_t(-bound) % bound;
            while (std::uint32_t(product) < rejected)
                product = (bits() >> 32) * bound;
        }
        return std::uint32_t(product >> 32);
    }

private:
    static constexpr std::uint64_t Golden = 0x9e3779b97f4a7c15u;

    static std::uint64_t rotate(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    static std::uint64_t splitMix(std::uint64_t &x)
    {
        std::uint64_t z = (x += Golden);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
        return z ^ (z >> 31);
    }

    std::uint64_t m_state[4];
};
