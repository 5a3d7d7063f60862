// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The board as a screen reader reads it through Qt's accessibility: its dice, their
// colours, and the events each command sends. The names must always agree with the
// pixels, so every check here reads the board's picture too.
#include "controls/tdrawgrid.h"
#include "controls/tradiogroup.h"
#include "support/boardpixels.h"
#include "support/facesdraw.h"
#include "support/screenreaderon.h"
#include "support/tolvanelook.h"
#include "udraw/ttolvane.h"
#include "udraw/udraw.h"

#include "chain/dieposition.h"

#include <QAccessible>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <map>
#include <memory>

namespace {

// What a screen reader has been told since the last look: events by kind, each with the
// name of what it was about ("Würfel 7: 2", "Würfelkette", "walk", ...).
std::multimap<QAccessible::Event, QString> g_heard;

void hear(QAccessibleEvent *event)
{
    QAccessibleInterface *about = event->accessibleInterface();
    // The window's announcements of outcomes are heard in their own test.
    if (about && about->role() == QAccessible::Notification)
        return;
    g_heard.emplace(event->type(), about ? about->text(QAccessible::Name) : QString());
}

int heardCount(QAccessible::Event type)
{
    return int(g_heard.count(type));
}

bool heard(QAccessible::Event type, const QString &name)
{
    const auto [from, to] = g_heard.equal_range(type);
    for (auto it = from; it != to; ++it) {
        if (it->second == name)
            return true;
    }
    return false;
}

} // namespace

class TBoardAccessibleTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void windowIsAFrameNamedByItsCaption();
    void treeFollowsWhatIsPainted();
    void eventsTellEachCommand();

private:
    QString startWindow(const std::string &faces);
    QAccessibleInterface *boardInterface() const
    {
        return QAccessible::queryAccessibleInterface(m_window->board());
    }
    QPushButton *button(const char *name) const
    {
        return m_window->findChild<QPushButton *>(QLatin1String(name));
    }
    // A command, then the event loop's turn, in which the board announces its changes.
    void run(const std::function<void()> &command)
    {
        g_heard.clear();
        command();
        QCoreApplication::sendPostedEvents();
    }
    void click(const char *name)
    {
        run([&] { QTest::mouseClick(button(name), Qt::LeftButton); });
    }
    QString treeAgreesWithPixels() const;

    std::unique_ptr<TTolvane> m_window;
};

void TBoardAccessibleTest::initTestCase()
{
    Udraw::setUpApplication();
    TOLVANE_CHECK(pretendScreenReader(hear));
}

void TBoardAccessibleTest::cleanup()
{
    m_window.reset();
    Udraw::chain().setDraw(std::ref(Udraw::roller()));
}

QString TBoardAccessibleTest::startWindow(const std::string &faces)
{
    m_window = std::make_unique<TTolvane>();
    Udraw::chain().setDraw(FacesDraw{faces});
    m_window->show();
    if (!QTest::qWaitForWindowActive(m_window.get()))
        return QStringLiteral("the window never became active");
    QCoreApplication::sendPostedEvents();
    // A screen reader reads the window when it appears, and hears of changes from then on.
    if (boardInterface()->text(QAccessible::Name).isEmpty())
        return QStringLiteral("the board has no name");
    return {};
}

// Every die cell the picture shows is a child, in chain order, named by the face the
// picture shows and described by its colour; no other cell is.
QString TBoardAccessibleTest::treeAgreesWithPixels() const
{
    const BoardPixels pixels(m_window->grab().toImage());
    QAccessibleInterface *board = boardInterface();
    int index = 0;
    for (int n = 1; n <= 60; ++n) {
        const BoardCell c = DiePosition(n);
        const BoardPixels::Die seen = pixels.readDie(c.column, c.row);
        if (seen.face == 0)
            continue;
        QAccessibleInterface *die = board->child(index);
        if (!die)
            return QStringLiteral("die %1 is painted but the board has only %2 children")
                .arg(n)
                .arg(index);
        const QString name = QStringLiteral("Würfel %1: %2").arg(n).arg(seen.face);
        const QString colour
            = seen.colour == TolvaneLook::Red ? QStringLiteral("rot") : QStringLiteral("gelb");
        if (die->text(QAccessible::Name) != name || die->text(QAccessible::Description) != colour)
            return QStringLiteral("child %1 reads \"%2\" (%3), the pixels show \"%4\" (%5)")
                .arg(index)
                .arg(die->text(QAccessible::Name), die->text(QAccessible::Description), name,
                     colour);
        if (board->indexOfChild(die) != index || die->parent() != board)
            return QStringLiteral("child %1 does not know its place").arg(index);
        if (die->role() != QAccessible::ListItem)
            return QStringLiteral("child %1 is no list item").arg(index);
        ++index;
    }
    if (board->childCount() != index)
        return QStringLiteral("the board has %1 children, the pixels show %2 dice")
            .arg(board->childCount())
            .arg(index);
    return {};
}

void TBoardAccessibleTest::windowIsAFrameNamedByItsCaption()
{
    TOLVANE_CHECK(startWindow("3"));
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(m_window.get());
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), m_window->windowTitle());

    QAccessibleInterface *board = boardInterface();
    QCOMPARE(board->role(), QAccessible::List);
    QCOMPARE(board->text(QAccessible::Name), QStringLiteral("Würfelkette"));
    QVERIFY(!board->state().disabled);
    QCOMPARE(board->childCount(), 0); // an empty board shows no dice
    QCOMPARE(board->text(QAccessible::Description), QStringLiteral("Keine Würfel"));
}

void TBoardAccessibleTest::treeFollowsWhatIsPainted()
{
    TOLVANE_CHECK(startWindow("2")); // every die 2: the walk lands on 3, 5, ..., 59
    QAccessibleInterface *board = boardInterface();
    TOLVANE_CHECK(treeAgreesWithPixels());

    click("B_Tolvane");
    QCOMPARE(board->childCount(), 60);
    QCOMPARE(board->child(0)->text(QAccessible::Name), QStringLiteral("Würfel 1: 2"));
    QCOMPARE(board->text(QAccessible::Description), QStringLiteral("60 Würfel"));
    TOLVANE_CHECK(treeAgreesWithPixels());

    click("B_walk");
    QCOMPARE(board->child(2)->text(QAccessible::Description), QStringLiteral("rot"));
    QCOMPARE(board->text(QAccessible::Description),
             QStringLiteral("60 Würfel, letzter roter Würfel: 59"));
    TOLVANE_CHECK(treeAgreesWithPixels());

    // A face change repaints die 1 only: the earlier walk's red dice stay red.
    run([&] { QTest::mouseClick(m_window->radioGroup()->item(4), Qt::LeftButton); });
    QCOMPARE(board->child(0)->text(QAccessible::Name), QStringLiteral("Würfel 1: 5"));
    QCOMPARE(board->child(2)->text(QAccessible::Description), QStringLiteral("rot"));
    TOLVANE_CHECK(treeAgreesWithPixels());

    // A dropped die's face stays in the chain, but its cell is white: no child.
    for (int i = 0; i < 3; ++i)
        click("BitBtn2");
    QCOMPARE(board->childCount(), 57);
    TOLVANE_CHECK(treeAgreesWithPixels());
    for (int i = 0; i < 58; ++i)
        click("BitBtn2");
    QCOMPARE(Udraw::chain().DieCount(), -1);
    QCOMPARE(board->childCount(), 0);
    QCOMPARE(board->text(QAccessible::Description), QStringLiteral("Keine Würfel"));
    TOLVANE_CHECK(treeAgreesWithPixels());

    // Die 1 is gone from the chain, yet a face choice paints it, so it is read again.
    run([&] { QTest::mouseClick(m_window->radioGroup()->item(0), Qt::LeftButton); });
    QCOMPARE(board->childCount(), 1);
    QCOMPARE(board->child(0)->text(QAccessible::Name), QStringLiteral("Würfel 1: 1"));
    TOLVANE_CHECK(treeAgreesWithPixels());

    click("B_Tolvane");
    QCOMPARE(board->childCount(), 60);
    for (int i = 0; i < 60; ++i)
        QCOMPARE(board->child(i)->text(QAccessible::Description), QStringLiteral("gelb"));
    TOLVANE_CHECK(treeAgreesWithPixels());
}

void TBoardAccessibleTest::eventsTellEachCommand()
{
    TOLVANE_CHECK(startWindow("2"));
    const QString summary = QStringLiteral("Würfelkette");

    click("B_Tolvane");
    QCOMPARE(heardCount(QAccessible::ObjectCreated), 60);
    QVERIFY(heard(QAccessible::ObjectCreated, QStringLiteral("Würfel 60: 2")));
    QVERIFY(heard(QAccessible::DescriptionChanged, summary));
    // The clicked button has the focus: its outcome waits until the focus leaves, or the
    // screen reader would speak it a second time beside the announcement.
    QVERIFY(!heard(QAccessible::DescriptionChanged, QStringLiteral("Tolvane erzeugen")));
    QCOMPARE(button("B_Tolvane")->accessibleDescription(), QString());

    click("B_walk");
    QCOMPARE(heardCount(QAccessible::ObjectCreated), 0);
    QCOMPARE(heardCount(QAccessible::NameChanged), 0); // the faces stay
    // 29 dice turn red, the board's summary changes, and the chain button, no longer
    // focused, takes its outcome.
    QCOMPARE(heardCount(QAccessible::DescriptionChanged), 29 + 2);
    QVERIFY(heard(QAccessible::DescriptionChanged, QStringLiteral("Würfel 59: 2")));
    QVERIFY(heard(QAccessible::DescriptionChanged, QStringLiteral("Tolvane erzeugen")));
    QCOMPARE(button("B_Tolvane")->accessibleDescription(),
             QStringLiteral("60 neue Würfel, Würfel 1 zeigt 2"));

    // The same walk again changes no die; the outcome is told anew when the focus leaves.
    click("B_walk");
    QCOMPARE(heardCount(QAccessible::DescriptionChanged), 0);
    const QAccessible::Id dropped = QAccessible::uniqueId(boardInterface()->child(59));
    click("BitBtn2");
    QVERIFY(heard(QAccessible::DescriptionChanged, QStringLiteral("walk")));
    QVERIFY(button("B_walk")->accessibleDescription().startsWith(QStringLiteral("2. Weg:")));
    QCOMPARE(heardCount(QAccessible::ObjectDestroyed), 1);
    QVERIFY(heard(QAccessible::ObjectDestroyed, QStringLiteral("Würfel 60: ")));
    QVERIFY(heard(QAccessible::DescriptionChanged, summary));
    run([&] { button("BitBtn2")->clearFocus(); });
    QCOMPARE(button("BitBtn2")->accessibleDescription(), QStringLiteral("Noch 59 Würfel"));

    run([&] { QTest::mouseClick(m_window->radioGroup()->item(5), Qt::LeftButton); });
    QCOMPARE(heardCount(QAccessible::NameChanged), 1);
    QVERIFY(heard(QAccessible::NameChanged, QStringLiteral("Würfel 1: 6")));
    QCOMPARE(heardCount(QAccessible::ObjectCreated) + heardCount(QAccessible::ObjectDestroyed), 0);

    // Die 60 comes back with the next chain as a new object, which no screen reader can
    // hold an old face or colour for: its creation is all it is told.
    QAccessibleInterface *board = boardInterface();
    const QAccessible::Id stayed = QAccessible::uniqueId(board->child(58));
    click("B_Tolvane");
    QCOMPARE(heardCount(QAccessible::ObjectCreated), 1);
    QVERIFY(heard(QAccessible::ObjectCreated, QStringLiteral("Würfel 60: 2")));
    QCOMPARE(heardCount(QAccessible::NameChanged), 1); // die 1 shows 2 again
    QVERIFY(heard(QAccessible::NameChanged, QStringLiteral("Würfel 1: 2")));
    QCOMPARE(QAccessible::uniqueId(board->child(58)), stayed);
    QVERIFY(QAccessible::uniqueId(board->child(59)) != dropped);
    QCOMPARE(board->child(59)->text(QAccessible::Name), QStringLiteral("Würfel 60: 2"));
    QCOMPARE(board->child(59)->text(QAccessible::Description), QStringLiteral("gelb"));
}

QTEST_MAIN(TBoardAccessibleTest)
#include "tboardaccessible_test.moc"
