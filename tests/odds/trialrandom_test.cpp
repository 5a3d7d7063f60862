// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "odds/trialrandom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

namespace {

// Words whose top halves count up one by one: over a run of them every top half comes
// once, as a fair source gives them in the long run.
struct CountingBits
{
    std::uint64_t top = 0;
    std::uint64_t operator()() { return top++ << 32; }
};

} // namespace

// A bound of `odd` times 2^32 / 2^k: over 2^k top halves in a row the product's whole
// part takes each of `odd` values once or twice, and only the rejection of the products
// that favour some keeps each value to exactly one. The counting source makes every
// rejected product appear, so a biased draw shows in the counts, not by chance.
TEST(TrialRandom, BoundedDrawsFavourNoValue)
{
    struct Bound
    {
        std::uint32_t odd;
        int shift; // the bound is odd << shift
    };
    constexpr std::uint64_t FirstPeriod = 1000, Periods = 3;
    for (const Bound b : {Bound{3, 30}, Bound{5, 29}, Bound{7, 29}, Bound{11, 28}}) {
        const std::uint32_t bound = b.odd << b.shift;
        SCOPED_TRACE("bound " + std::to_string(bound));
        const std::uint64_t period = std::uint64_t(1) << (32 - b.shift);
        CountingBits bits{FirstPeriod * period};
        std::map<std::uint32_t, int> drawn;
        while (bits.top < (FirstPeriod + Periods) * period)
            ++drawn[TrialRandom::below(bits, bound)];
        std::map<std::uint32_t, int> once;
        for (std::uint64_t v = FirstPeriod * b.odd; v < (FirstPeriod + Periods) * b.odd; ++v)
            once[std::uint32_t(v)] = 1;
        EXPECT_EQ(drawn, once);
        EXPECT_EQ(bits.top, (FirstPeriod + Periods) * period) << "a draw ran past its period";
    }
}
