// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scalecheck.h"

#include <QByteArray>

#include <cmath>

std::string unusableScaleFactor()
{
    // Read as Qt reads it: what is no number is left out, by Qt and here alike.
    const QByteArray value = qgetenv("QT_SCALE_FACTOR");
    bool isNumber = false;
    const double factor = value.toDouble(&isNumber);
    if (!isNumber || (factor > 0 && std::isfinite(factor)))
        return {};
    return "tolvane: QT_SCALE_FACTOR=" + value.trimmed().toStdString()
        + " is no scale to show the window at: unset it, or set it to a number above 0, such as 1";
}
