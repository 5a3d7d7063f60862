// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "screenreader/atspikeyevent.h"
#include "screenreader/keystrokelistener.h"

#include <QKeyEvent>
#include <QTest>

Q_DECLARE_METATYPE(KeystrokeListener)

// What a screen reader is told of each key, as GTK tells it: Orca tells keys apart by
// these names (a where-am-I told as "Return" after Enter is a double press to it).
class AtspiKeyEventTest : public QObject
{
    Q_OBJECT

private slots:
    void names_data();
    void names();
    void numLock();
    void fromQtKey();
    void listenerHears_data();
    void listenerHears();
};

void AtspiKeyEventTest::names_data()
{
    QTest::addColumn<uint>("keysym");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("control");
    QTest::addColumn<QString>("name");

    QTest::newRow("Enter") << 0xff0du << "\r" << false << "Return";
    QTest::newRow("keypad Enter") << 0xff8du << "\r" << false << "KP_Enter";
    QTest::newRow("keypad 8, Num Lock on") << 0xffb8u << "8" << false << "8";
    QTest::newRow("keypad 8, Num Lock off") << 0xff97u << "" << false << "KP_Up";
    QTest::newRow("keypad 5, Num Lock off") << 0xff9du << "" << false << "KP_Begin";
    QTest::newRow("keypad 9, Num Lock off") << 0xff9au << "" << false << "KP_Page_Up";
    QTest::newRow("keypad 3, Num Lock off") << 0xff9bu << "" << false << "KP_Next";
    QTest::newRow("keypad 0, Num Lock off") << 0xff9eu << "" << false << "KP_Insert";
    QTest::newRow("keypad minus") << 0xffadu << "-" << false << "-";
    QTest::newRow("Page Up") << 0xff55u << "" << false << "Page_Up";
    QTest::newRow("Shift+Tab") << 0xfe20u << "" << false << "ISO_Left_Tab";
    QTest::newRow("space") << 0x20u << " " << false << "space";
    QTest::newRow("a") << 0x61u << "a" << false << "a";
    QTest::newRow("Control+a") << 0x61u << "\x01" << true << "\x01";
    QTest::newRow("F5") << 0xffc2u << "" << false << "F5";
    QTest::newRow("Insert") << 0xff63u << "" << false << "Insert";
    QTest::newRow("left Shift") << 0xffe1u << "" << false << "Shift_L";
    QTest::newRow("Delete") << 0xffffu << "\x7f" << false << "Delete";
    QTest::newRow("a key without a name") << 0x1008ff13u << "" << false << "";
}

void AtspiKeyEventTest::names()
{
    QFETCH(uint, keysym);
    QFETCH(QString, text);
    QFETCH(bool, control);
    QFETCH(QString, name);
    QCOMPARE(AtspiKeyEvent::name(keysym, text, control), name);
}

void AtspiKeyEventTest::numLock()
{
    QCOMPARE(AtspiKeyEvent::modifiersOf(0), 0u);
    QCOMPARE(AtspiKeyEvent::modifiersOf(0x1), 0x1u);           // Shift
    QCOMPARE(AtspiKeyEvent::modifiersOf(0x10), 0x4010u);       // Num Lock
    QCOMPARE(AtspiKeyEvent::modifiersOf(0x14), 0x4014u);       // and Control
    QCOMPARE(AtspiKeyEvent::modifiersOf(0x10000 | 0x8), 0x8u); // only X's 16 bits
}

void AtspiKeyEventTest::fromQtKey()
{
    const QKeyEvent enter(QEvent::KeyRelease, Qt::Key_Enter, Qt::KeypadModifier, 104, 0xff8d, 0x10,
                          QStringLiteral("\r"));
    const AtspiKeyEvent told = AtspiKeyEvent::from(enter);
    QCOMPARE(told.type, 1u);
    QCOMPARE(told.id, 0xff8d);
    QCOMPARE(told.hardwareCode, 104u);
    QCOMPARE(told.modifiers, 0x4010u);
    QCOMPARE(told.text, QStringLiteral("KP_Enter"));
    QVERIFY(told.isText); // as GTK has it: the name's first letter is printable
}

void AtspiKeyEventTest::listenerHears_data()
{
    QTest::addColumn<KeystrokeListener>("listener");
    QTest::addColumn<bool>("hears");

    // The key: keypad Enter pressed with Num Lock on.
    const KeystrokeListener every;
    KeystrokeListener withNumLock = every;
    withNumLock.mask = 0x10;
    KeystrokeListener withShift = withNumLock;
    withShift.mask = 0x11;
    KeystrokeListener released = withNumLock;
    released.types = 1U << 1;
    KeystrokeListener pressed = withNumLock;
    pressed.types = 1U << 0;
    KeystrokeListener global = withNumLock;
    global.global = true;
    KeystrokeListener bySymbol = withNumLock;
    bySymbol.keys = {{0, 0xff8d, {}}};
    KeystrokeListener byCode = withNumLock;
    byCode.keys = {{104, 0, {}}};
    KeystrokeListener byName = withNumLock;
    byName.keys = {{0, 0, QStringLiteral("KP_Enter")}};
    KeystrokeListener otherKey = withNumLock;
    otherKey.keys = {{36, 0xff0d, QStringLiteral("Return")}};

    QTest::newRow("no modifiers asked, Num Lock on") << every << false;
    QTest::newRow("Num Lock asked") << withNumLock << true;
    QTest::newRow("Shift asked too") << withShift << false;
    QTest::newRow("released keys only") << released << false;
    QTest::newRow("pressed keys only") << pressed << true;
    QTest::newRow("a global listener") << global << false;
    QTest::newRow("the key by symbol") << bySymbol << true;
    QTest::newRow("the key by code") << byCode << true;
    QTest::newRow("the key by name") << byName << true;
    QTest::newRow("another key") << otherKey << false;
}

void AtspiKeyEventTest::listenerHears()
{
    QFETCH(KeystrokeListener, listener);
    QFETCH(bool, hears);
    AtspiKeyEvent key;
    key.type = 0;
    key.id = 0xff8d;
    key.hardwareCode = 104;
    key.modifiers = AtspiKeyEvent::modifiersOf(0x10);
    key.text = QStringLiteral("KP_Enter");
    QCOMPARE(listener.hears(key), hears);
}

QTEST_GUILESS_MAIN(AtspiKeyEventTest)
#include "atspikeyevent_test.moc"
