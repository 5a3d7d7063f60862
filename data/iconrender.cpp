// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the application icon's SVG to a square PNG at build time, or to the raw
// pixels the window carries (OUT.argb32), exactly those a PNG reader would give back.
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s ICON.svg SIZE OUT.png|OUT.argb32\n", argv[0]);
        return 2;
    }
    // The icon has no text, so it needs no fonts and no window system: no application.
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    const int size = QByteArray(argv[2]).toInt();
    if (!svg.isValid() || size <= 0)
        return 1;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // 96 dots per inch, as a screen's logical pixels.
    constexpr int DotsPerMeter = 3780;
    image.setDotsPerMeterX(DotsPerMeter);
    image.setDotsPerMeterY(DotsPerMeter);
    QPainter painter(&image);
    svg.render(&painter);
    painter.end();
    const QString out = QString::fromLocal8Bit(argv[3]);
    if (!out.endsWith(QLatin1String(".argb32")))
        return image.save(out, "PNG") ? 0 : 1;
    // A PNG holds straight alpha: the window gets the same pixels the PNG would give.
    const QImage straight = image.convertToFormat(QImage::Format_ARGB32);
    QFile file(out);
    const auto bytes = qsizetype(straight.sizeInBytes());
    return file.open(QIODevice::WriteOnly)
            && file.write(reinterpret_cast<const char *>(straight.constBits()), bytes) == bytes
        ? 0
        : 1;
}
