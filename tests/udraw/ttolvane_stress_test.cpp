// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Random mouse and keyboard input on the window, checked after every event against a
// record of what the commands must have painted, kept here and not in the window code.
#include "chain/dieposition.h"
#include "controls/tdrawgrid.h"
#include "controls/tradiogroup.h"
#include "support/boardpixels.h"
#include "support/tolvanelook.h"
#include "udraw/ttolvane.h"
#include "udraw/udraw.h"

#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <array>
#include <random>

namespace {

using TolvaneLook::Red;
using TolvaneLook::White;
using TolvaneLook::Yellow;

// What each die cell, and the path's start (1, 1), must show after the commands so far.
class PaintRecord
{
public:
    enum Paint { Background, Blank, YellowDie, RedDie };

    void newChain()
    {
        m_length = 60;
        for (int n = 1; n <= 60; ++n)
            set(n, YellowDie);
    }
    void faceChosen() { set(1, YellowDie); }
    void walk(const DiceChain &chain)
    {
        for (int n = 1; n <= m_length; ++n)
            set(n, YellowDie);
        // From die 1, jump by the face stood on while the jump stays within the chain.
        for (int d = 1; d < m_length && d + chain.Dice(d) <= m_length; d += chain.Dice(d))
            set(d + chain.Dice(d), RedDie);
    }
    void drop()
    {
        set(m_length, Blank);
        --m_length;
    }

    int length() const { return m_length; }
    // Die n for 1..60; 0 stands for the path's start.
    Paint paint(int n) const { return m_paint[std::size_t(n)]; }

private:
    void set(int n, Paint paint) { m_paint[std::size_t(n < 1 ? 0 : n)] = paint; }

    int m_length = 60;
    std::array<Paint, 61> m_paint{};
};

int fromEnvironment(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

} // namespace

class TTolvaneStressTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void randomInputKeepsTheBoardTrue();

private:
    // Returns what went wrong, if anything did.
    QString oneEvent(std::mt19937 &random);
    QString checkInvariants() const;

    std::unique_ptr<TTolvane> m_window;
    mutable QImage m_frame;
    QList<QWidget *> m_targets; // the controls and radio items, shown or not
    PaintRecord m_record;
    int m_commands = 0;
};

void TTolvaneStressTest::initTestCase()
{
    Udraw::setUpApplication();
}

void TTolvaneStressTest::randomInputKeepsTheBoardTrue()
{
    const int events = fromEnvironment("TOLVANE_STRESS_EVENTS", 100000);
    const auto seed = std::uint32_t(fromEnvironment("TOLVANE_STRESS_SEED", 20261216));
    qInfo("%d events, seed %u (TOLVANE_STRESS_EVENTS, TOLVANE_STRESS_SEED replay it)", events,
          seed);

    m_window = std::make_unique<TTolvane>();
    auto *newChain = m_window->findChild<QPushButton *>(QStringLiteral("B_Tolvane"));
    auto *walk = m_window->findChild<QPushButton *>(QStringLiteral("B_walk"));
    auto *ok = m_window->findChild<QPushButton *>(QStringLiteral("BitBtn2"));
    // These run after the window's own handlers, so the chain is already changed.
    connect(newChain, &QPushButton::clicked, this, [this] {
        m_record.newChain();
        ++m_commands;
    });
    connect(walk, &QPushButton::clicked, this, [this] {
        m_record.walk(Udraw::chain());
        ++m_commands;
    });
    connect(ok, &QPushButton::clicked, this, [this] {
        m_record.drop();
        ++m_commands;
    });
    connect(m_window->radioGroup(), &TRadioGroup::itemIndexChanged, this, [this] {
        m_record.faceChosen();
        ++m_commands;
    });
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_frame = QImage(m_window->board()->size(), QImage::Format_RGB32);
    for (const char *name : TolvaneLook::ControlNames)
        m_targets << m_window->findChild<QWidget *>(QLatin1String(name));
    for (QRadioButton *item : m_window->findChildren<QRadioButton *>())
        m_targets << item;

    std::mt19937 random(seed);
    for (int i = 0; i < events; ++i) {
        QString broken = oneEvent(random);
        if (broken.isEmpty())
            broken = checkInvariants();
        if (!broken.isEmpty())
            QFAIL(
                qPrintable(QStringLiteral("event %1 of seed %2: %3").arg(i).arg(seed).arg(broken)));
    }
    QVERIFY(m_commands > events / 20); // the input reached the commands
}

QString TTolvaneStressTest::oneEvent(std::mt19937 &random)
{
    const auto pick
        = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    QWindow *window = m_window->windowHandle();
    const int roll = pick(100);

    if (roll < 35) { // a click or a double click, often on a control, shown or not
        QPoint at(pick(m_window->width()), pick(m_window->height()));
        if (pick(2)) {
            const QWidget *target = m_targets.at(pick(int(m_targets.size())));
            const QRect r(target->mapTo(m_window.get(), QPoint(0, 0)), target->size());
            at = QPoint(r.left() + pick(r.width()), r.top() + pick(r.height()));
        }
        if (pick(5) == 0)
            QTest::mouseDClick(window, Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(window, Qt::LeftButton, {}, at);
        return {};
    }

    if (roll < 45) { // Enter held down
        QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : m_window.get();
        const int repeats = 2 + pick(30);
        for (int i = 0; i <= repeats; ++i) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                            i > 0);
            QApplication::sendEvent(focus, &press);
        }
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(focus, &release);
        return {};
    }

    struct Key
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool inert; // must click nothing
    };
    static const Key keys[] = {
        {Qt::Key_Return, Qt::NoModifier, false},   {Qt::Key_Enter, Qt::KeypadModifier, false},
        {Qt::Key_Return, Qt::ShiftModifier, true}, {Qt::Key_Return, Qt::ControlModifier, true},
        {Qt::Key_Return, Qt::AltModifier, true},   {Qt::Key_Tab, Qt::NoModifier, true},
        {Qt::Key_Tab, Qt::ShiftModifier, true},    {Qt::Key_Up, Qt::NoModifier, false},
        {Qt::Key_Down, Qt::NoModifier, false},     {Qt::Key_Left, Qt::NoModifier, false},
        {Qt::Key_Right, Qt::NoModifier, false},    {Qt::Key_Space, Qt::NoModifier, false},
        {Qt::Key_Escape, Qt::NoModifier, true},    {Qt::Key_A, Qt::NoModifier, true},
    };
    Key key = keys[pick(int(std::size(keys)))];
    if (key.key == Qt::Key_A)
        key.key = Qt::Key(Qt::Key_A + pick(26));
    const int before = m_commands;
    QTest::keyClick(window, key.key, key.modifiers);
    if (key.inert && m_commands != before)
        return QStringLiteral("%1 ran a command")
            .arg(QKeySequence(QKeyCombination(key.modifiers, key.key)).toString());
    return {};
}

QString TTolvaneStressTest::checkInvariants() const
{
    if (!m_window->isVisible())
        return QStringLiteral("the window closed");
    const DiceChain &chain = Udraw::chain();
    if (chain.DieCount() > 60)
        return QStringLiteral("the chain is %1 dice long").arg(chain.DieCount());
    if (chain.DieCount() != m_record.length())
        return QStringLiteral("the chain is %1 dice long, the commands made it %2")
            .arg(chain.DieCount())
            .arg(m_record.length());

    // Rendered as for the screen, into one image kept for the whole run.
    m_window->board()->render(&m_frame);
    const BoardPixels board = BoardPixels::ofBoard(m_frame);
    const QColor background = m_window->board()->palette().color(QPalette::Active, QPalette::Base);
    for (int n = 0; n <= 60; ++n) {
        const BoardCell c = DiePosition(n);
        bool right = false;
        switch (m_record.paint(n)) {
        case PaintRecord::Background:
            right = board.isPlain(c.column, c.row, background);
            break;
        case PaintRecord::Blank:
            right = board.isPlain(c.column, c.row, White);
            break;
        case PaintRecord::YellowDie:
            right = board.showsFace(c.column, c.row, Yellow, chain.Dice(n));
            break;
        case PaintRecord::RedDie:
            right = board.showsFace(c.column, c.row, Red, chain.Dice(n));
            break;
        }
        if (!right)
            return QStringLiteral(
                       "die %1 (cell %2, %3) is not painted as the commands left it, expected %4")
                .arg(n)
                .arg(c.column)
                .arg(c.row)
                .arg(int(m_record.paint(n)));
    }
    return {};
}

QTEST_MAIN(TTolvaneStressTest)
#include "ttolvane_stress_test.moc"
