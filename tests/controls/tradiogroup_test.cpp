// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/tradiogroup.h"

#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

class TRadioGroupTest : public QObject
{
    Q_OBJECT

private slots:
    void itemsFillTheColumnsTopToBottom();
    void clickFiresOnEveryChangeAndOnlyThen();
};

void TRadioGroupTest::itemsFillTheColumnsTopToBottom()
{
    TRadioGroup group;
    group.setColumns(3);
    group.setItems({"1", "2", "3", "4", "5", "6"});
    group.resize(170, 85);
    group.show();
    QVERIFY(QTest::qWaitForWindowExposed(&group));
    QCOMPARE(group.itemIndex(), -1);
    for (int i = 0; i < 6; ++i)
        QVERIFY(!group.item(i)->isChecked());

    // Top row 1 3 5, bottom row 2 4 6.
    const auto pos = [&](int i) { return group.item(i)->geometry().topLeft(); };
    for (int column = 0; column < 3; ++column) {
        QCOMPARE(pos(2 * column).x(), pos(2 * column + 1).x());
        QVERIFY(pos(2 * column).y() < pos(2 * column + 1).y());
        if (column > 0)
            QVERIFY(pos(2 * column).x() > pos(2 * column - 2).x());
    }
}

void TRadioGroupTest::clickFiresOnEveryChangeAndOnlyThen()
{
    TRadioGroup group;
    group.setColumns(3);
    group.setItems({"1", "2", "3", "4", "5", "6"});
    QSignalSpy clicks(&group, &TRadioGroup::itemIndexChanged);

    // Hidden: the program's changes fire all the same.
    group.setItemIndex(2);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.takeFirst().at(0).toInt(), 2);
    group.setItemIndex(2);
    QCOMPARE(clicks.count(), 0);
    group.setItemIndex(5);
    QCOMPARE(clicks.count(), 1);
    clicks.clear();

    group.show();
    QVERIFY(QTest::qWaitForWindowExposed(&group));
    QTest::mouseClick(group.item(5), Qt::LeftButton); // already checked
    QCOMPARE(clicks.count(), 0);
    QTest::mouseClick(group.item(0), Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(group.itemIndex(), 0);
    QVERIFY(!group.item(5)->isChecked());

    // Only the checked item is in the tab chain.
    QCOMPARE(group.item(0)->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(group.item(5)->focusPolicy(), Qt::ClickFocus);
}

QTEST_MAIN(TRadioGroupTest)
#include "tradiogroup_test.moc"
