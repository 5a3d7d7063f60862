// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#if defined(__linux__)
#include <string>
#endif

// The memory a long run may take now: what the system says it can give without
// swapping, and no more than the process's own address-space limit and, on Linux, its
// control groups' memory limits leave.
namespace FreeMemory {

// Infinity where the system does not say.
double availableBytes();

#if defined(__linux__)
// What the memory limits of the process's control groups leave it, v2's and v1's, each
// group up the tree to its mount: the limit less what the group uses beside the file
// cache it holds unused, which the kernel drops before it ends a process. Read under
// `root` ("/" for the system's own files); infinity where no group is limited.
double controlGroupsLeft(const std::string &root);
#endif

} // namespace FreeMemory
