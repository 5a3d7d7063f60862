// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "oddstool/rowvalues.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

TEST(RowValues, ReadsDigitsNumbersAndCards)
{
    struct Case
    {
        std::string text;
        RowRule rule;
        std::vector<int> values;
    };
    const Case cases[] = {
        {"414635", RowRule::dice(6), {4, 1, 4, 6, 3, 5}},
        {"10,2,12,1", RowRule::dice(12), {10, 2, 12, 1}},
        {"A, 2 10 J,q,K", RowRule::cards(5), {1, 2, 10, 5, 5, 5}},
        {"K K A", RowRule::cards(10), {10, 10, 1}},
        {"1,3", RowRule::weighted({1, 0, 1}, 2), {1, 3}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RowValues::parse(c.text, c.rule), c.values) << c.text;
}

TEST(RowValues, RefusesValuesOffTheRule)
{
    struct Case
    {
        std::string text;
        RowRule rule;
        std::string error;
    };
    const Case cases[] = {
        {"", RowRule::dice(6), "--chain is empty"},
        {" , ", RowRule::cards(5), "--chain is empty"},
        {"4170", RowRule::dice(6), "--chain: '7' is not a value in 1..6"},
        {"0", RowRule::dice(6), "--chain: '0' is not a value in 1..6"},
        {"1,,2", RowRule::dice(6), "--chain: '' is not a value in 1..6"},
        {"1,13", RowRule::dice(12), "--chain: '13' is not a value in 1..12"},
        {"1, 2", RowRule::dice(6), "--chain: ' 2' is not a value in 1..6"},
        {"A,B", RowRule::cards(5), "--chain: 'B' is not a card: use A, 2..10, J, Q or K"},
        {"a i", RowRule::cards(5), "--chain: 'i' is not a card: use A, 2..10, J, Q or K"},
        {"K,jq", RowRule::cards(5), "--chain: 'jq' is not a card: use A, 2..10, J, Q or K"},
        {"1", RowRule::cards(5), "--chain: '1' is not a card: use A, 2..10, J, Q or K"},
        {"11", RowRule::cards(5), "--chain: '11' is not a card: use A, 2..10, J, Q or K"},
        {"02", RowRule::cards(5), "--chain: '02' is not a card: use A, 2..10, J, Q or K"},
        {"K 09", RowRule::cards(5), "--chain: '09' is not a card: use A, 2..10, J, Q or K"},
        {"A,,2", RowRule::cards(5), "--chain: '' is not a card: use A, 2..10, J, Q or K"},
        {"2,", RowRule::weighted({1, 1}, 2), "--chain: '' is not a value in 1..2"},
    };
    for (const Case &c : cases) {
        try {
            RowValues::parse(c.text, c.rule);
            ADD_FAILURE() << "accepted '" << c.text << "'";
        } catch (const std::invalid_argument &e) {
            EXPECT_EQ(e.what(), c.error) << c.text;
        }
    }
}
