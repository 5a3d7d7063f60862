// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

// The program's icon at each size built into it (TOLVANE_WINDOW_ICON_SIZES in the top
// CMakeLists.txt), from its pixels as stored.
QIcon tolvaneWindowIcon();
