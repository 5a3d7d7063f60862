// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

// The colours the board is painted in, named as the stored layout's toolkit names them
// (clYellow, ...), which are not Qt's names.
inline const QColor clWhite(255, 255, 255);
inline const QColor clYellow(255, 255, 0);
inline const QColor clRed(255, 0, 0);
inline const QColor clBlack(0, 0, 0);
