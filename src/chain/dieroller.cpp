// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dieroller.h"

#include <chrono>

DieRoller::DieRoller(std::uint32_t seed, int sides)
    : m_engine(seed)
    , m_draw(0, sides - 1)
{ }

std::uint32_t DieRoller::clockSeed()
{
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return static_cast<std::uint32_t>(ms ^ (ms >> 32));
}

void DieRoller::seed(std::uint32_t seed)
{
    m_engine.seed(seed);
    m_draw.reset();
}

int DieRoller::operator()()
{
    return m_draw(m_engine);
}
