// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "odds/compositionranks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Every composition one card short is found at the rank the numbering gives it, for
// decks with gaps, single cards and a value far more common than the rest.
TEST(CompositionRanks, FindsEachCompositionOneCardShort)
{
    for (const std::vector<int> &counts :
         {std::vector<int>{2, 0, 3, 1}, {1, 1, 1, 1, 1}, {4, 4, 4, 4, 16}}) {
        const CompositionRanks ranks(counts);
        double total = 0;
        for (int n = 0; n <= ranks.cards(); ++n) {
            const std::vector<CompositionRanks::Digits> level = ranks.level(n);
            ASSERT_EQ(double(level.size()), ranks.levelSize(n)) << "n = " << n;
            total += double(level.size());
            if (n == 0)
                continue;
            const std::vector<CompositionRanks::Digits> shorter = ranks.level(n - 1);
            for (const CompositionRanks::Digits &k : level) {
                CompositionRanks::Ranks at{};
                ranks.ranksOneShort(k, n, at);
                for (std::size_t v = 0; v < counts.size(); ++v) {
                    if (k[v] == 0)
                        continue;
                    CompositionRanks::Digits less = k;
                    --less[v];
                    ASSERT_LT(at[v], shorter.size());
                    ASSERT_EQ(shorter[at[v]], less) << "n = " << n << ", value " << v + 1;
                }
            }
        }
        EXPECT_EQ(total, ranks.total());
    }
}

// Walking a level from any rank, one composition after another, meets the compositions in
// the order the numbering gives them, and stops after the last.
TEST(CompositionRanks, WalksEachLevelInRankOrder)
{
    for (const std::vector<int> &counts :
         {std::vector<int>{2, 0, 3, 1}, {1, 1, 1, 1, 1}, {4, 4, 4, 4, 16}, {3}}) {
        const CompositionRanks ranks(counts);
        for (int n = 0; n <= ranks.cards(); ++n) {
            const std::vector<CompositionRanks::Digits> level = ranks.level(n);
            for (std::size_t from = 0; from < level.size(); from += 1 + level.size() / 7) {
                CompositionRanks::Digits k = ranks.at(n, double(from));
                for (std::size_t r = from; r < level.size(); ++r) {
                    ASSERT_EQ(k, level[r]) << "n = " << n << ", rank " << r << " from " << from;
                    ASSERT_EQ(ranks.advance(k), r + 1 < level.size()) << "n = " << n;
                }
            }
        }
    }
}
