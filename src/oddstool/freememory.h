// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The memory a long run may take now: what the system says it can give without
// swapping, and no more than the process's own address-space limit leaves.
namespace FreeMemory {

// Infinity where the system does not say.
double availableBytes();

} // namespace FreeMemory
