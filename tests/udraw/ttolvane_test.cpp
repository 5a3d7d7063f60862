// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "chain/dieposition.h"
#include "controls/tdrawgrid.h"
#include "controls/tradiogroup.h"
#include "layout/windowlayout.h"
#include "support/boardpixels.h"
#include "support/facesdraw.h"
#include "support/tolvanelook.h"
#include "udraw/ttolvane.h"
#include "udraw/udraw.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>

using TolvaneLook::Red;
using TolvaneLook::White;
using TolvaneLook::Yellow;

class TTolvaneTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void freshWindowShowsOnlyTheBoardAndNewChain();
    void storedLayout_data();
    void storedLayout();
    void firstChainPaintsSixtyYellowDice();
    void paintDieHitsItsCellToThePixel_data();
    void paintDieHitsItsCellToThePixel();
    void blankCellWhitensOnlyItsCell();
    void faceChangeTouchesOnlyDieOne();
    void walkDropWalk();
    void walkLandingOnTheLastDiePaintsItRed();
    void dropEverythingThenWalk();
    void enterTabAndSpace();
    void enterInTheRadioGroupDropsADie();
    void enterBeforeTheFirstChainCannotDrop();
    void arrowKeysStepThroughTheFacesAndWrap();
    void escapeAndTheBoardDoNothing();
    void pictureSurvivesHideAndShow();
    void scrollBarsOnlyWhenTheWindowIsTooSmall();

private:
    // Shows a fresh window whose chains deal `faces`; says what went wrong, if anything.
    QString startWindow(const std::string &faces = {});
    BoardPixels board() const { return BoardPixels(m_window->grab().toImage()); }
    template<class T = QWidget>
    T *control(const char *name) const
    {
        return m_window->findChild<T *>(QLatin1String(name));
    }
    // Clicks a button; says so if the window has none of that name.
    QString click(const char *name)
    {
        QPushButton *button = control<QPushButton>(name);
        if (!button)
            return QStringLiteral("the window has no button %1").arg(QLatin1String(name));
        QTest::mouseClick(button, Qt::LeftButton);
        return {};
    }
    // Die n as the board shows it.
    BoardPixels::Die die(const BoardPixels &pixels, int n) const
    {
        const BoardCell c = DiePosition(n);
        return pixels.readDie(c.column, c.row);
    }
    QColor background() const
    {
        return m_window->board()->palette().color(QPalette::Active, QPalette::Base);
    }
    void sendKey(QWidget *to, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                 bool autoRepeat = false)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
        QApplication::sendEvent(to, &press);
    }

    std::unique_ptr<TTolvane> m_window;
};

void TTolvaneTest::initTestCase()
{
    Udraw::setUpApplication();
}

void TTolvaneTest::init()
{
    m_window.reset();
}

void TTolvaneTest::cleanup()
{
    m_window.reset();
    Udraw::chain().setDraw(std::ref(Udraw::roller()));
}

QString TTolvaneTest::startWindow(const std::string &faces)
{
    m_window = std::make_unique<TTolvane>();
    if (!faces.empty())
        Udraw::chain().setDraw(FacesDraw{faces});
    m_window->show();
    if (!QTest::qWaitForWindowActive(m_window.get()))
        return QStringLiteral("the window never became active");
    return {};
}

void TTolvaneTest::freshWindowShowsOnlyTheBoardAndNewChain()
{
    TOLVANE_CHECK(startWindow());
    // The stored place and size are the outer ones, frame included.
    const WindowLayout::Place outer = WindowLayout::Window;
    QCOMPARE(m_window->frameGeometry(), QRect(outer.left, outer.top, outer.width, outer.height));
    QCOMPARE(m_window->windowTitle(), QString::fromUtf8(WindowLayout::Caption.data()));

    std::set<QString> visible;
    for (const char *name : TolvaneLook::ControlNames) {
        if (control(name)->isVisible())
            visible.insert(QLatin1String(name));
    }
    QCOMPARE(visible,
             (std::set<QString>{QStringLiteral("DrawGrid1"), QStringLiteral("B_Tolvane")}));
    QCOMPARE(QApplication::focusWidget(), control("B_Tolvane"));
    QCOMPARE(m_window->radioGroup()->itemIndex(), -1);
    QCOMPARE(Udraw::chain().DieCount(), 60);

    const BoardPixels pixels = board();
    for (int c = 0; c < 11; ++c) {
        for (int r = 0; r < 15; ++r)
            QVERIFY2(pixels.isPlain(c, r, background()),
                     qPrintable(QStringLiteral("cell %1,%2").arg(c).arg(r)));
    }
}

// The Designer file against the stored layout every other face is placed by: neither is
// taken from the other, so a change to one alone fails here.
void TTolvaneTest::storedLayout_data()
{
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < WindowLayout::Controls.size(); ++i)
        QTest::newRow(WindowLayout::Controls[i].name.data()) << int(i);
}

void TTolvaneTest::storedLayout()
{
    QFETCH(int, index);
    const WindowLayout::Control &stored = WindowLayout::Controls[std::size_t(index)];
    const QString name = QString::fromUtf8(stored.name.data(), qsizetype(stored.name.size()));
    const QString text = QString::fromUtf8(stored.text.data(), qsizetype(stored.text.size()));
    const WindowLayout::Place place = stored.place;
    TOLVANE_CHECK(startWindow("1"));
    QWidget *widget = m_window->findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->isVisible(), stored.shownAtStart);
    TOLVANE_CHECK(click("B_Tolvane"));
    // Positions are in the window's client area.
    QCOMPARE(widget->mapTo(m_window.get(), QPoint(0, 0)), QPoint(place.left, place.top));
    if (name == QLatin1String("Label1")) // the label sizes itself to its text
        QCOMPARE(widget->size(), widget->sizeHint());
    else
        QCOMPARE(widget->size(), QSize(place.width, place.height));
    QCOMPARE(widget->font().pixelSize(),
             stored.fontHeight ? stored.fontHeight : WindowLayout::WindowFontHeight);
    QCOMPARE(widget->font().family(), QString::fromUtf8(WindowLayout::FontFamily.data()));
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        QCOMPARE(button->text(), text);
    else if (auto *label = qobject_cast<QLabel *>(widget))
        QCOMPARE(label->text(), text);
    else if (auto *group = qobject_cast<QGroupBox *>(widget))
        QCOMPARE(group->title(), text);
    else
        QVERIFY(text.isEmpty());
    // Tab goes from each control that takes the focus to the next in the stored order.
    if (stored.tabOrder >= 0) {
        const auto next = std::find_if(
            WindowLayout::Controls.begin(), WindowLayout::Controls.end(),
            [&](const WindowLayout::Control &c) { return c.tabOrder == stored.tabOrder + 1; });
        if (next != WindowLayout::Controls.end()) {
            QWidget *after = widget->nextInFocusChain();
            while (after->focusPolicy() == Qt::NoFocus || !after->isVisible())
                after = after->nextInFocusChain();
            // The radio group gives the focus to its checked face.
            if (next->name == "RadioGroup1")
                after = after->parentWidget();
            QCOMPARE(after->objectName(), QString::fromUtf8(next->name.data()));
        }
    }
    QCOMPARE(widget->font().family(), QStringLiteral("MS Sans Serif"));
}

void TTolvaneTest::firstChainPaintsSixtyYellowDice()
{
    const std::string faces = "314159265358979323846264338327950288419716939937510582097494";
    std::string dice;
    for (char f : faces) // digits 0, 7, 8, 9 fold onto 1..6
        dice += char('1' + (f - '0' + 5) % 6);
    TOLVANE_CHECK(startWindow(dice));
    TOLVANE_CHECK(click("B_Tolvane"));

    const BoardPixels pixels = board();
    std::set<std::pair<int, int>> path;
    for (int n = 1; n <= 60; ++n) {
        const BoardCell c = DiePosition(n);
        path.insert({c.column, c.row});
        QVERIFY2(pixels.showsFace(c.column, c.row, Yellow, dice[n - 1] - '0'),
                 qPrintable(QStringLiteral("die %1").arg(n)));
    }
    for (int c = 0; c < 11; ++c) {
        for (int r = 0; r < 15; ++r) {
            if (!path.count({c, r}))
                QVERIFY(pixels.isPlain(c, r, background()));
        }
    }
    QCOMPARE(m_window->radioGroup()->itemIndex(), dice[0] - '1');
    QVERIFY(m_window->radioGroup()->item(dice[0] - '1')->isChecked());
    for (const char *name : {"RadioGroup1", "B_walk", "Label1", "BitBtn2"})
        QVERIFY2(control(name)->isVisible(), name);
}

void TTolvaneTest::paintDieHitsItsCellToThePixel_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QRect>("cell");
    QTest::addColumn<QPoint>("faceAt");
    QTest::newRow("die 1 yellow") << 1 << Yellow << QRect(60, 60, 30, 30) << QPoint(70, 63);
    QTest::newRow("die 60 red") << 60 << Red << QRect(210, 420, 30, 30) << QPoint(220, 423);
}

void TTolvaneTest::paintDieHitsItsCellToThePixel()
{
    QFETCH(int, n);
    QFETCH(QColor, colour);
    QFETCH(QRect, cell);
    QFETCH(QPoint, faceAt);
    TOLVANE_CHECK(startWindow("5"));
    Udraw::chain().NewChain();
    m_window->PaintDie(n, colour);

    const BoardPixels pixels = board();
    // The fill covers the cell exactly; the ring around it is still background.
    for (int y = cell.top() - 1; y <= cell.bottom() + 1; ++y) {
        for (int x = cell.left() - 1; x <= cell.right() + 1; ++x) {
            const QColor seen = pixels.at(x, y);
            if (!cell.contains(x, y))
                QCOMPARE(seen, background());
            else if (x < faceAt.x() || y < faceAt.y())
                QCOMPARE(seen, colour); // left of and above the face nothing is drawn
        }
    }
    QVERIFY(pixels.showsFace(cell.left() / 30, cell.top() / 30, colour, 5));
}

void TTolvaneTest::blankCellWhitensOnlyItsCell()
{
    TOLVANE_CHECK(startWindow("4"));
    Udraw::chain().NewChain();
    m_window->PaintDie(0, Yellow); // no die: the path's start, column 1, row 1
    m_window->PaintDie(1, Yellow);
    QVERIFY(!board().isPlain(1, 1, White));
    m_window->BlankCell(1, 1);

    const BoardPixels pixels = board();
    QVERIFY(pixels.isPlain(1, 1, White));
    QCOMPARE(pixels.at(30, 30), White);
    QCOMPARE(pixels.at(59, 59), White);
    QVERIFY(pixels.showsFace(2, 2, Yellow, 4));
}

void TTolvaneTest::faceChangeTouchesOnlyDieOne()
{
    TOLVANE_CHECK(startWindow("2"));
    TOLVANE_CHECK(click("B_Tolvane"));
    QCOMPARE(m_window->radioGroup()->itemIndex(), 1);
    const QImage before = board().image();

    QTest::mouseClick(m_window->radioGroup()->item(4), Qt::LeftButton);
    QCOMPARE(Udraw::chain().Dice(1), 5);
    const BoardPixels after = board();
    QVERIFY(after.showsFace(2, 2, Yellow, 5));
    const QRect dieOne(BoardPixels::BoardClientOrigin + QPoint(60, 60), QSize(30, 30));
    const QRect boardArea(BoardPixels::BoardClientOrigin, QSize(380, 504));
    for (int y = boardArea.top(); y <= boardArea.bottom(); ++y) {
        for (int x = boardArea.left(); x <= boardArea.right(); ++x) {
            if (!dieOne.contains(x, y) && before.pixel(x, y) != after.image().pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 changed").arg(x).arg(y)));
        }
    }

    // The walk starts with the new face: 1 + 5 = 6, then every second die.
    TOLVANE_CHECK(click("B_walk"));
    const BoardPixels walked = board();
    QCOMPARE(die(walked, 6).colour, Red);
    QCOMPARE(die(walked, 4).colour, Yellow);
    QCOMPARE(die(walked, 8).colour, Red);
}

void TTolvaneTest::walkDropWalk()
{
    TOLVANE_CHECK(startWindow("2")); // every die shows 2: the walk lands on 3, 5, 7, ...
    TOLVANE_CHECK(click("B_Tolvane"));
    // Dice 1..length: every odd die past 1 red, the rest yellow, all showing 2.
    const auto walkedUpTo = [this](const BoardPixels &pixels, int length) -> QString {
        for (int n = 1; n <= length; ++n) {
            const bool landing = n > 1 && n % 2 == 1;
            const BoardPixels::Die seen = die(pixels, n);
            if (seen.colour != (landing ? Red : Yellow))
                return QStringLiteral("die %1 is %2").arg(n).arg(seen.colour.name());
            if (seen.face != 2)
                return QStringLiteral("die %1 shows %2").arg(n).arg(seen.face);
        }
        return {};
    };
    const auto droppedStayWhite = [](const BoardPixels &pixels) -> QString {
        for (int n : {58, 59, 60}) {
            const BoardCell c = DiePosition(n);
            if (!pixels.isPlain(c.column, c.row, White))
                return QStringLiteral("dropped die %1 is not white").arg(n);
        }
        return {};
    };

    TOLVANE_CHECK(click("B_walk"));
    TOLVANE_CHECK(walkedUpTo(board(), 60));

    for (int i = 0; i < 3; ++i)
        TOLVANE_CHECK(click("BitBtn2"));
    QCOMPARE(Udraw::chain().DieCount(), 57);
    TOLVANE_CHECK(droppedStayWhite(board()));

    TOLVANE_CHECK(click("B_walk"));
    const BoardPixels again = board();
    TOLVANE_CHECK(walkedUpTo(again, 57));
    TOLVANE_CHECK(droppedStayWhite(again)); // 59 was red
}

void TTolvaneTest::walkLandingOnTheLastDiePaintsItRed()
{
    TOLVANE_CHECK(startWindow("2"));
    TOLVANE_CHECK(click("B_Tolvane"));
    TOLVANE_CHECK(click("BitBtn2")); // 59 dice: the walk's last jump lands on die 59
    TOLVANE_CHECK(click("B_walk"));
    const BoardPixels pixels = board();
    QCOMPARE(die(pixels, 59).colour, Red);
    QCOMPARE(die(pixels, 57).colour, Red);
    QCOMPARE(die(pixels, 58).colour, Yellow);
}

void TTolvaneTest::dropEverythingThenWalk()
{
    TOLVANE_CHECK(startWindow("3"));
    TOLVANE_CHECK(click("B_Tolvane"));
    for (int i = 0; i < 60; ++i)
        TOLVANE_CHECK(click("BitBtn2"));
    QCOMPARE(Udraw::chain().DieCount(), 0);
    const QImage empty = board().image();
    for (int n = 1; n <= 60; ++n) {
        const BoardCell c = DiePosition(n);
        QVERIFY(BoardPixels(empty).isPlain(c.column, c.row, White));
    }

    TOLVANE_CHECK(click("B_walk"));
    QCOMPARE(board().image(), empty);

    // Past the end a drop blanks the path's start and the length goes below zero.
    TOLVANE_CHECK(click("BitBtn2"));
    QCOMPARE(Udraw::chain().DieCount(), -1);
    QVERIFY(board().isPlain(1, 1, White));

    // Die 1 has been dropped, yet choosing a face paints it again.
    QTest::mouseClick(m_window->radioGroup()->item(0), Qt::LeftButton);
    QVERIFY(board().showsFace(2, 2, Yellow, 1));
}

void TTolvaneTest::enterTabAndSpace()
{
    TOLVANE_CHECK(startWindow("6"));
    QWidget *newChain = control("B_Tolvane");
    QCOMPARE(QApplication::focusWidget(), newChain);
    QTest::keyClick(newChain, Qt::Key_Return);
    QVERIFY(control("B_walk")->isVisible());
    QVERIFY(board().showsFace(2, 2, Yellow, 6));

    // Tab order: new chain, OK, walk, the checked face, and round again.
    QWidget *const order[]
        = {control("BitBtn2"), control("B_walk"), m_window->radioGroup()->item(5), newChain};
    for (QWidget *next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    QTest::keyClick(newChain, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), m_window->radioGroup()->item(5));

    // Space clicks the focused push button.
    control("B_walk")->setFocus();
    QTest::keyClick(control("B_walk"), Qt::Key_Space);
    QCOMPARE(die(board(), 7).colour, Red);

    // Enter on OK drops; Enter on walk walks.
    QTest::keyClick(control("BitBtn2"), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(Udraw::chain().DieCount(), 59);
}

void TTolvaneTest::enterInTheRadioGroupDropsADie()
{
    TOLVANE_CHECK(startWindow("4"));
    TOLVANE_CHECK(click("B_Tolvane"));
    QRadioButton *checked = m_window->radioGroup()->item(3);
    checked->setFocus();
    QTest::keyClick(checked, Qt::Key_Return);
    QCOMPARE(Udraw::chain().DieCount(), 59);

    for (Qt::KeyboardModifier modifier :
         {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
        sendKey(checked, Qt::Key_Return, modifier);
        sendKey(control("BitBtn2"), Qt::Key_Return, modifier);
        sendKey(control("B_Tolvane"), Qt::Key_Return, modifier);
    }
    QCOMPARE(Udraw::chain().DieCount(), 59);
    QVERIFY(board().showsFace(2, 2, Yellow, 4)); // no new chain either

    // Holding Enter: one drop per key repeat.
    sendKey(checked, Qt::Key_Return);
    for (int i = 0; i < 5; ++i)
        sendKey(checked, Qt::Key_Return, Qt::NoModifier, true);
    QCOMPARE(Udraw::chain().DieCount(), 53);
}

void TTolvaneTest::enterBeforeTheFirstChainCannotDrop()
{
    TOLVANE_CHECK(startWindow("1"));
    // With the focus nowhere Enter goes to the default button, which is still hidden.
    QApplication::focusWidget()->clearFocus();
    sendKey(m_window.get(), Qt::Key_Return);
    sendKey(m_window.get(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(Udraw::chain().DieCount(), 60);
    QVERIFY(!control("B_walk")->isVisible());
    QVERIFY(board().isPlain(2, 2, background()));
}

void TTolvaneTest::arrowKeysStepThroughTheFacesAndWrap()
{
    TOLVANE_CHECK(startWindow("6"));
    TOLVANE_CHECK(click("B_Tolvane"));
    TRadioGroup *group = m_window->radioGroup();
    group->item(5)->setFocus();

    struct Step
    {
        Qt::Key key;
        int face;
    };
    const Step steps[] = {{Qt::Key_Right, 1}, {Qt::Key_Down, 2}, {Qt::Key_Left, 1},
                          {Qt::Key_Up, 6},    {Qt::Key_Up, 5},   {Qt::Key_Down, 6}};
    for (const Step &step : steps) {
        QTest::keyClick(QApplication::focusWidget(), step.key);
        QCOMPARE(group->itemIndex(), step.face - 1);
        QCOMPARE(QApplication::focusWidget(), group->item(step.face - 1));
        QCOMPARE(Udraw::chain().Dice(1), step.face);
        QVERIFY(board().showsFace(2, 2, Yellow, step.face));
    }
}

void TTolvaneTest::escapeAndTheBoardDoNothing()
{
    TOLVANE_CHECK(startWindow("5"));
    TOLVANE_CHECK(click("B_Tolvane"));
    const QImage before = board().image();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTest::mouseClick(m_window->board(), Qt::LeftButton, {}, QPoint(70, 70));
    QTest::mouseDClick(m_window->board(), Qt::LeftButton, {}, QPoint(100, 70));
    QVERIFY(m_window->isVisible());
    QCOMPARE(QApplication::focusWidget(), control("B_Tolvane"));
    QCOMPARE(Udraw::chain().DieCount(), 60);
    QCOMPARE(board().image(), before);
}

void TTolvaneTest::pictureSurvivesHideAndShow()
{
    TOLVANE_CHECK(startWindow("3"));
    TOLVANE_CHECK(click("B_Tolvane"));
    TOLVANE_CHECK(click("B_walk"));
    TOLVANE_CHECK(click("BitBtn2"));
    const QImage before = board().image();

    m_window->showMinimized();
    m_window->hide();
    m_window->showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->repaint();
    QCOMPARE(board().image(), before);
    QCOMPARE(die(board(), 4).colour, Red);
}

void TTolvaneTest::scrollBarsOnlyWhenTheWindowIsTooSmall()
{
    TOLVANE_CHECK(startWindow("1"));
    auto *area = control<QScrollArea>("scrollArea");
    m_window->resize(400, 300);
    QTRY_VERIFY(area->horizontalScrollBar()->isVisible());
    QVERIFY(area->verticalScrollBar()->isVisible());
    // Fresh, the button's right edge (652) is the widest thing shown.
    QCOMPARE(area->horizontalScrollBar()->maximum(), 652 - area->viewport()->width());

    m_window->resize(900, 700);
    QTRY_VERIFY(!area->horizontalScrollBar()->isVisible());
    QVERIFY(!area->verticalScrollBar()->isVisible());
    QCOMPARE(control("B_Tolvane")->geometry(), QRect(457, 39, 195, 33));
}

QTEST_MAIN(TTolvaneTest)
#include "ttolvane_test.moc"
