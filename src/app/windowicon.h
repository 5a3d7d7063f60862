// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

// The program's icon at 48 and 64 pixels, from the pixels built into the program.
QIcon tolvaneWindowIcon();
