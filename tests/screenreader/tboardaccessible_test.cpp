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
#include <set>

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
    void reviewReadsWordsWhereTheyStand();

private:
    // What each die on the board is to a screen reader: its object and its words.
    struct DieSeen
    {
        QAccessible::Id id;
        QString name;
        QString description;
    };
    using DiceSeen = std::map<int, DieSeen>;
    DiceSeen diceSeen() const;
    QString renewedJustTheChanged(const DiceSeen &before, int changed) const;
    // The events about the board or its dice since the command, as "description of
    // Würfelkette", one a line.
    QString toldOfBoard() const;
    QRect topRowOnScreen() const;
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

TBoardAccessibleTest::DiceSeen TBoardAccessibleTest::diceSeen() const
{
    DiceSeen seen;
    QAccessibleInterface *board = boardInterface();
    for (int i = 0; i < board->childCount(); ++i) {
        QAccessibleInterface *die = board->child(i);
        const int n
            = die->text(QAccessible::Name).section(QLatin1Char(' '), 1, 1).chopped(1).toInt();
        seen[n] = {QAccessible::uniqueId(die), die->text(QAccessible::Name),
                   die->text(QAccessible::Description)};
    }
    return seen;
}

// A die whose words changed, or that is new on the board, is an object never seen
// before; every other die is the object it was.
QString TBoardAccessibleTest::renewedJustTheChanged(const DiceSeen &before, int changed) const
{
    std::set<QAccessible::Id> earlier;
    for (const auto &[n, die] : before)
        earlier.insert(die.id);
    int renewed = 0;
    for (const auto &[n, now] : diceSeen()) {
        const auto was = before.find(n);
        const bool same = was != before.end() && was->second.name == now.name
            && was->second.description == now.description;
        if (same && was->second.id != now.id)
            return QStringLiteral("die %1 did not change but is a new object").arg(n);
        if (!same && earlier.count(now.id))
            return QStringLiteral("die %1 changed but is an object seen before").arg(n);
        renewed += !same;
    }
    if (renewed != changed)
        return QStringLiteral("%1 dice changed, not %2").arg(renewed).arg(changed);
    return {};
}

QString TBoardAccessibleTest::toldOfBoard() const
{
    static const std::map<QAccessible::Event, QString> kinds = {
        {QAccessible::DescriptionChanged, QStringLiteral("description")},
        {QAccessible::NameChanged, QStringLiteral("name")},
        {QAccessible::ObjectCreated, QStringLiteral("creation")},
        {QAccessible::ObjectDestroyed, QStringLiteral("destruction")},
        {QAccessible::ObjectReorder, QStringLiteral("reorder")},
    };
    QStringList told;
    for (const auto &[type, name] : g_heard) {
        if (name.startsWith(QStringLiteral("Würfel"))) {
            const auto kind = kinds.find(type);
            told << (kind == kinds.end() ? QString::number(type) : kind->second)
                    + QStringLiteral(" of ") + name;
        }
    }
    return told.join(QLatin1Char('\n'));
}

QRect TBoardAccessibleTest::topRowOnScreen() const
{
    TDrawGrid *grid = m_window->board();
    const QRect row = grid->cellRect(0, 0)
                          .united(grid->cellRect(TDrawGrid::Columns - 1, 0))
                          .translated(grid->contentsRect().topLeft());
    return QRect(grid->mapToGlobal(row.topLeft()), row.size());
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

// Each command that changes the board is one event about the board, and every die it
// changed is a new object: one a screen reader has read before keeps its words.
void TBoardAccessibleTest::eventsTellEachCommand()
{
    TOLVANE_CHECK(startWindow("2"));
    const QString oneEvent = QStringLiteral("description of Würfelkette");

    DiceSeen before = diceSeen();
    click("B_Tolvane");
    QCOMPARE(toldOfBoard(), oneEvent);
    TOLVANE_CHECK(renewedJustTheChanged(before, 60));
    // The clicked button has the focus: its outcome waits until the focus leaves, or the
    // screen reader would speak it a second time beside the announcement.
    QVERIFY(!heard(QAccessible::DescriptionChanged, QStringLiteral("Tolvane erzeugen")));
    QCOMPARE(button("B_Tolvane")->accessibleDescription(), QString());

    before = diceSeen();
    click("B_walk");
    QCOMPARE(toldOfBoard(), oneEvent);
    TOLVANE_CHECK(renewedJustTheChanged(before, 29)); // the walk's landings turn red
    QVERIFY(heard(QAccessible::DescriptionChanged, QStringLiteral("Tolvane erzeugen")));
    QCOMPARE(button("B_Tolvane")->accessibleDescription(),
             QStringLiteral("60 neue Würfel, Würfel 1 zeigt 2"));

    // The same walk again changes no die; the outcome is told anew when the focus leaves.
    before = diceSeen();
    click("B_walk");
    QCOMPARE(toldOfBoard(), QString());
    TOLVANE_CHECK(renewedJustTheChanged(before, 0));
    click("BitBtn2");
    QCOMPARE(toldOfBoard(), oneEvent);
    TOLVANE_CHECK(renewedJustTheChanged(before, 0)); // die 60 is gone, the others stay
    QVERIFY(heard(QAccessible::DescriptionChanged, QStringLiteral("walk")));
    QVERIFY(button("B_walk")->accessibleDescription().startsWith(QStringLiteral("2. Weg:")));
    run([&] { button("BitBtn2")->clearFocus(); });
    QCOMPARE(button("BitBtn2")->accessibleDescription(), QStringLiteral("Noch 59 Würfel"));

    before = diceSeen();
    run([&] { QTest::mouseClick(m_window->radioGroup()->item(5), Qt::LeftButton); });
    QCOMPARE(toldOfBoard(), oneEvent);
    TOLVANE_CHECK(renewedJustTheChanged(before, 1)); // die 1 shows 6

    // The next chain: die 60 comes back, die 1 shows 2 again, the red dice turn yellow.
    before = diceSeen();
    click("B_Tolvane");
    QCOMPARE(toldOfBoard(), oneEvent);
    TOLVANE_CHECK(renewedJustTheChanged(before, 1 + 1 + 29));
    QAccessibleInterface *board = boardInterface();
    QCOMPARE(board->child(59)->text(QAccessible::Name), QStringLiteral("Würfel 60: 2"));
    QCOMPARE(board->child(59)->text(QAccessible::Description), QStringLiteral("gelb"));
}

// A review reads the board's summary in its top row, above the dice, and each die with
// its colour where it lies.
void TBoardAccessibleTest::reviewReadsWordsWhereTheyStand()
{
    TOLVANE_CHECK(startWindow("2"));
    click("B_Tolvane");
    click("B_walk");
    QAccessibleInterface *board = boardInterface();
    QAccessibleTextInterface *summary = board->textInterface();
    QVERIFY(summary);
    QCOMPARE(summary->text(0, -1), board->text(QAccessible::Description));
    QAccessibleInterface *die = board->child(2);
    QAccessibleTextInterface *words = die->textInterface();
    QVERIFY(words);
    QCOMPARE(words->text(0, -1), QStringLiteral("Würfel 3: 2, rot"));
    QCOMPARE(board->child(1)->textInterface()->text(0, -1), QStringLiteral("Würfel 2: 2, gelb"));

    const struct
    {
        QAccessibleTextInterface *text;
        QRect place;
    } readings[] = {{summary, topRowOnScreen()}, {words, die->rect()}};
    for (const auto &[text, place] : readings) {
        const int count = text->characterCount();
        QVERIFY(count > 0);
        QRect covered;
        for (int i = 0; i < count; ++i) {
            const QRect c = text->characterRect(i);
            QVERIFY2(place.contains(c), qPrintable(QStringLiteral("character %1").arg(i)));
            QVERIFY(i == 0 || c.left() >= text->characterRect(i - 1).right());
            QCOMPARE(text->offsetAtPoint(c.center()), i);
            covered |= c;
        }
        QCOMPARE(covered, place);
        QCOMPARE(text->characterRect(count), QRect());
        QCOMPARE(text->offsetAtPoint(place.bottomRight() + QPoint(1, 1)), -1);
    }
    // The top row is above every die.
    for (int i = 0; i < board->childCount(); ++i)
        QVERIFY(board->child(i)->rect().top() > topRowOnScreen().bottom());
}

QTEST_MAIN(TBoardAccessibleTest)
#include "tboardaccessible_test.moc"
