// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>

// What the window must show, written down here and not taken from the window code.
namespace TolvaneLook {

inline const QColor Yellow(255, 255, 0);
inline const QColor Red(255, 0, 0);
inline const QColor White(255, 255, 255);

// The window's six controls, in their declared order.
inline constexpr const char *ControlNames[]
    = {"DrawGrid1", "B_Tolvane", "BitBtn2", "Label1", "B_walk", "RadioGroup1"};

} // namespace TolvaneLook

// Runs a check that returns what went wrong, and fails the test there if anything did.
#define TOLVANE_CHECK(check)                                                                       \
    do {                                                                                           \
        const QString tolvaneFault = (check);                                                      \
        QVERIFY2(tolvaneFault.isEmpty(), qPrintable(tolvaneFault));                                \
    } while (false)
