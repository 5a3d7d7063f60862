// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "freememory.h"

#include <windows.h>

#include <algorithm>
#include <limits>

namespace FreeMemory {

// The physical memory Windows can give without paging, its standby list among it, and
// no more than the process's address space leaves.
double availableBytes()
{
    MEMORYSTATUSEX status = {};
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status))
        return std::numeric_limits<double>::infinity();
    return std::min(double(status.ullAvailPhys), double(status.ullAvailVirtual));
}

} // namespace FreeMemory
