// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told of each command, unasked: one notification of the window
// with the outcome's words, and on the buttons only outcomes that are still true.
#include "controls/tradiogroup.h"
#include "screenreader/tformaccessible.h"
#include "support/facesdraw.h"
#include "support/screenreaderon.h"
#include "support/tolvanelook.h"
#include "udraw/ttolvane.h"
#include "udraw/udraw.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

// A notification as it was when it was shown.
struct Shown
{
    QAccessible::Id id;
    QString words;
};

std::vector<Shown> g_shown;
// Every notification shown was the window's newest child, with one label.
bool g_shownRight = true;

void hear(QAccessibleEvent *event)
{
    QAccessibleInterface *about = event->accessibleInterface();
    // Controls shown by the first chain send their own ObjectShow.
    if (event->type() != QAccessible::ObjectShow || !about
        || about->role() != QAccessible::Notification)
        return;
    QAccessibleInterface *window = about->parent();
    g_shownRight = g_shownRight && window && window->role() == QAccessible::Window
        && window->child(window->childCount() - 1) == about
        && window->indexOfChild(about) == window->childCount() - 1 && about->rect().isEmpty()
        && !about->object();
    // The words are its one label's, which Orca puts on the braille line; the notification
    // itself has no name that could hide them.
    QAccessibleInterface *label = about->childCount() == 1 ? about->child(0) : nullptr;
    g_shownRight = g_shownRight && label && label->role() == QAccessible::StaticText
        && label->parent() == about && about->indexOfChild(label) == 0
        && about->text(QAccessible::Name).isEmpty();
    g_shown.push_back(
        {QAccessible::uniqueId(about), label ? label->text(QAccessible::Name) : QString()});
}

} // namespace

class TFormAccessibleTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void eachCommandIsAnnounced_data();
    void eachCommandIsAnnounced();
    void sameWordsTwiceAreSpokenTwice();
    void quickCommandsTellTheNewest();
    void buttonsTellNothingStale_data();
    void buttonsTellNothingStale();
    void okIsLabelledByItsQuestion();

private:
    QPushButton *button(const char *name) const
    {
        return m_window->findChild<QPushButton *>(QLatin1String(name));
    }
    // Runs the commands named by letters: n new chain, w walk, d drop, e Enter in the
    // radio group, 1..6 a face for die 1 by the mouse, a the next face by the arrow key.
    QString play(const QString &commands);

    std::unique_ptr<TTolvane> m_window;
};

void TFormAccessibleTest::initTestCase()
{
    Udraw::setUpApplication();
    TOLVANE_CHECK(pretendScreenReader(hear));
    // Each command's outcome at once, however quick the commands; one test waits.
    TFormAccessible::setPause(std::chrono::milliseconds(0));
}

void TFormAccessibleTest::init()
{
    m_window = std::make_unique<TTolvane>();
    // Every die shows 2: the walk lands on 3, 5, ..., 59.
    Udraw::chain().setDraw(FacesDraw{"2"});
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    g_shown.clear();
    g_shownRight = true;
}

void TFormAccessibleTest::cleanup()
{
    m_window.reset();
    Udraw::chain().setDraw(std::ref(Udraw::roller()));
}

QString TFormAccessibleTest::play(const QString &commands)
{
    for (const QChar command : commands) {
        if (command == u'n')
            QTest::mouseClick(button("B_Tolvane"), Qt::LeftButton);
        else if (command == u'w')
            QTest::mouseClick(button("B_walk"), Qt::LeftButton);
        else if (command == u'd')
            QTest::mouseClick(button("BitBtn2"), Qt::LeftButton);
        else if (command == u'e')
            QTest::keyClick(m_window->radioGroup()->item(0), Qt::Key_Return);
        else if (command == u'a')
            QTest::keyClick(m_window->radioGroup()->item(m_window->radioGroup()->itemIndex()),
                            Qt::Key_Right);
        else if (command.isDigit())
            QTest::mouseClick(m_window->radioGroup()->item(command.digitValue() - 1),
                              Qt::LeftButton);
        else
            return QStringLiteral("no command '%1'").arg(command);
        QCoreApplication::sendPostedEvents();
    }
    return {};
}

void TFormAccessibleTest::eachCommandIsAnnounced_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("words"); // empty: nothing is announced

    QTest::newRow("new chain") << ""
                               << "n"
                               << "60 neue Würfel, Würfel 1 zeigt 2";
    QTest::newRow("walk") << "n"
                          << "w"
                          << "1. Weg: landet auf 29 Würfeln und endet auf Würfel 59";
    QTest::newRow("second walk") << "nw"
                                 << "w"
                                 << "2. Weg: landet auf 29 Würfeln und endet auf Würfel 59";
    QTest::newRow("walk on one die") << QString(u'n') + QString(57, u'd') << "w"
                                     << "1. Weg: landet auf einem Würfel und endet auf Würfel 3";
    QTest::newRow("drop") << "n"
                          << "d"
                          << "Noch 59 Würfel";
    QTest::newRow("drop by Enter in the radio group") << "n"
                                                      << "e"
                                                      << "Noch 59 Würfel";
    QTest::newRow("last die") << QString(u'n') + QString(59, u'd') << "d"
                              << "Keine Würfel mehr";
    QTest::newRow("past the last die") << QString(u'n') + QString(60, u'd') << "d"
                                       << "Keine Würfel mehr";
    // The radio item the keyboard moves to is spoken as the focus; a click is not.
    QTest::newRow("face chosen with the mouse") << "n"
                                                << "5"
                                                << "Würfel 1 zeigt 5";
    QTest::newRow("face chosen with an arrow key") << "n"
                                                   << "a"
                                                   << "";
}

void TFormAccessibleTest::eachCommandIsAnnounced()
{
    QFETCH(QString, before);
    QFETCH(QString, command);
    QFETCH(QString, words);
    TOLVANE_CHECK(play(before));
    g_shown.clear();
    TOLVANE_CHECK(play(command));
    if (words.isEmpty()) {
        QCOMPARE(g_shown.size(), std::size_t(0));
        return;
    }
    QCOMPARE(g_shown.size(), std::size_t(1));
    QCOMPARE(g_shown.front().words, words);
    QVERIFY2(g_shownRight,
             "the announcement is no notification with one label that is the window's last child");
}

void TFormAccessibleTest::sameWordsTwiceAreSpokenTwice()
{
    // A screen reader that still holds the first notification's words must not take the
    // second for it: each is an object of its own, and old ones go in time.
    TOLVANE_CHECK(play("ndnd"));
    QCOMPARE(g_shown.size(), std::size_t(4));
    QCOMPARE(g_shown[1].words, QStringLiteral("Noch 59 Würfel"));
    QCOMPARE(g_shown[3].words, QStringLiteral("Noch 59 Würfel"));
    QVERIFY(g_shown[1].id != g_shown[3].id);
    QVERIFY(QAccessible::accessibleInterface(g_shown[0].id));
    // Enter held down on OK: the newest 40 stay readable, older ones go.
    TOLVANE_CHECK(play(QString(40, u'w')));
    QVERIFY(QAccessible::accessibleInterface(g_shown[4].id));
    QVERIFY(!QAccessible::accessibleInterface(g_shown[3].id));
    QVERIFY(QAccessible::accessibleInterface(g_shown.back().id));
    QVERIFY(g_shownRight);
}

void TFormAccessibleTest::quickCommandsTellTheNewest()
{
    using namespace std::chrono_literals;
    TFormAccessible::setPause(100ms);
    TOLVANE_CHECK(play("n"));
    QTest::qWait(150);
    // Five drops in a moment: the first is told at once, the rest wait for a pause and
    // only the last count is told then.
    TOLVANE_CHECK(play("ddddd"));
    QCOMPARE(g_shown.size(), std::size_t(2));
    QCOMPARE(g_shown[1].words, QStringLiteral("Noch 59 Würfel"));
    QTRY_COMPARE_WITH_TIMEOUT(g_shown.size(), std::size_t(3), 1000);
    QCOMPARE(g_shown[2].words, QStringLiteral("Noch 55 Würfel"));
    QTest::qWait(150);
    QCOMPARE(g_shown.size(), std::size_t(3));
    TFormAccessible::setPause(0ms);
}

void TFormAccessibleTest::buttonsTellNothingStale_data()
{
    QTest::addColumn<QString>("commands");
    QTest::addColumn<QString>("chainWords");
    QTest::addColumn<QString>("walkWords");
    QTest::addColumn<QString>("okWords");

    const QString chain = QStringLiteral("60 neue Würfel, Würfel 1 zeigt 2");
    const QString walk = QStringLiteral("1. Weg: landet auf 29 Würfeln und endet auf Würfel 59");
    QTest::newRow("new chain") << "n" << chain << ""
                               << "";
    QTest::newRow("walk keeps the chain") << "nw" << chain << walk << "";
    QTest::newRow("drop: the chain is not new") << "nwd"
                                                << "" << walk << "Noch 59 Würfel";
    QTest::newRow("walk after a drop") << "ndw"
                                       << "" << walk << "Noch 59 Würfel";
    QTest::newRow("the walk's end dropped") << "nwdd"
                                            << ""
                                            << ""
                                            << "Noch 58 Würfel";
    QTest::newRow("a second chain forgets") << "nwdn" << chain << ""
                                            << "";
    QTest::newRow("face change: die 1 shows another, the walk was from the old face") << "nw4"
                                                                                      << ""
                                                                                      << ""
                                                                                      << "";
    QTest::newRow("walk again on the new face")
        << "nd4w"
        << ""
        << "1. Weg: landet auf 28 Würfeln und endet auf Würfel 59"
        << "Noch 59 Würfel";
}

void TFormAccessibleTest::buttonsTellNothingStale()
{
    QFETCH(QString, commands);
    QFETCH(QString, chainWords);
    QFETCH(QString, walkWords);
    QFETCH(QString, okWords);
    TOLVANE_CHECK(play(commands));
    // What each button tells when the focus comes back to it: the focused one takes its
    // outcome as the focus leaves.
    m_window->focusWidget()->clearFocus();
    QCOMPARE(button("B_Tolvane")->accessibleDescription(), chainWords);
    QCOMPARE(button("B_walk")->accessibleDescription(), walkWords);
    QCOMPARE(button("BitBtn2")->accessibleDescription(), okWords);
}

void TFormAccessibleTest::okIsLabelledByItsQuestion()
{
    QAccessibleInterface *ok = QAccessible::queryAccessibleInterface(button("BitBtn2"));
    QAccessibleInterface *question = QAccessible::queryAccessibleInterface(
        m_window->findChild<QLabel *>(QStringLiteral("Label1")));
    QVERIFY(ok && question);
    const auto labels = ok->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.front().first, question);
    QCOMPARE(question->text(QAccessible::Name), QStringLiteral("Letzten Würfel löschen?"));
}

QTEST_MAIN(TFormAccessibleTest)
#include "tformaccessible_test.moc"
