// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "freememory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

namespace {

// "MemAvailable:   23456789 kB": free memory and the caches the kernel would drop.
double systemAvailable()
{
    std::ifstream info("/proc/meminfo");
    std::string line;
    while (std::getline(info, line)) {
        std::istringstream words(line);
        std::string name;
        double kilobytes = 0;
        if (words >> name >> kilobytes && name == "MemAvailable:")
            return kilobytes * 1024;
    }
    return std::numeric_limits<double>::infinity();
}

// Under `ulimit -v`, what is left of it beside what the process has mapped already.
double addressSpaceLeft()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::numeric_limits<double>::infinity();
    std::ifstream statm("/proc/self/statm");
    double pages = 0;
    statm >> pages;
    return std::max(0.0, double(limit.rlim_cur) - pages * double(sysconf(_SC_PAGESIZE)));
}

} // namespace

namespace FreeMemory {

double availableBytes()
{
    return std::min(systemAvailable(), addressSpaceLeft());
}

} // namespace FreeMemory
