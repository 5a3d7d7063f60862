// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowicon.h"

#include <QImage>
#include <QPixmap>
#include <QResource>

QIcon tolvaneWindowIcon()
{
    QIcon icon;
    for (const int size : {TOLVANE_WINDOW_ICON_SIZES}) {
        const QResource pixels(QStringLiteral(":/icons/%1.argb32").arg(size));
        const qint64 bytes = qint64(size) * size * 4;
        // Stored uncompressed, so the data can be used where it lies.
        if (pixels.compressionAlgorithm() != QResource::NoCompression || pixels.size() != bytes)
            continue;
        const QImage image(pixels.data(), size, size, size * 4, QImage::Format_ARGB32);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
