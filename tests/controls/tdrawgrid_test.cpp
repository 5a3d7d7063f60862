// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/tdrawgrid.h"

#include <QtTest>

// The board's raster in device-independent pixels, whatever the screen's scale
// (this test runs at scale 1 and 2).
class TDrawGridTest : public QObject
{
    Q_OBJECT

private slots:
    void cellsAreThirtyPixelsAtAnyScale();
};

void TDrawGridTest::cellsAreThirtyPixelsAtAnyScale()
{
    TDrawGrid board;
    board.resize(384, 508);
    board.show();
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    QCOMPARE(board.cellRect(0, 0), QRect(0, 0, 30, 30));
    QCOMPARE(board.cellRect(7, 14), QRect(210, 420, 30, 30));
    QCOMPARE(board.contentsRect(), QRect(2, 2, 380, 504));

    board.fillRect(board.cellRect(3, 5), Qt::red);
    const QImage shot = board.grab().toImage();
    const qreal scale = shot.devicePixelRatio();
    QCOMPARE(shot.size(), QSize(384, 508) * scale);
    const QColor background = board.palette().color(QPalette::Active, QPalette::Base);
    // Board client pixel (x, y), at the centre of its device pixels.
    const auto at = [&](double x, double y) {
        return shot.pixelColor(int((2 + x + 0.5) * scale - 0.5), int((2 + y + 0.5) * scale - 0.5));
    };
    QCOMPARE(at(90, 150), QColor(Qt::red));
    QCOMPARE(at(119, 179), QColor(Qt::red));
    QCOMPARE(at(89, 150), background);
    QCOMPARE(at(120, 179), background);
    QCOMPARE(at(100, 149), background);
    QCOMPARE(at(100, 180), background);
}

QTEST_MAIN(TDrawGridTest)
#include "tdrawgrid_test.moc"
