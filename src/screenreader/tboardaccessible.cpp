// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tboardaccessible.h"

#include "board/boardrecord.h"
#include "controls/tdrawgrid.h"
#include "tdieaccessible.h"

TBoardAccessible::TBoardAccessible(TDrawGrid *board)
    : QAccessibleWidget(board, QAccessible::List)
{
    for (int n = 1; n <= MaxDice; ++n)
        m_announced[std::size_t(n)] = seen(n);
    // The interface lives as long as the board, so the board is the connection's context.
    QObject::connect(board, &TDrawGrid::cellsChanged, board, [this] { announce(); });
}

TBoardAccessible::~TBoardAccessible()
{
    for (QAccessible::Id id : m_dice) {
        if (id)
            QAccessible::deleteAccessibleInterface(id);
    }
}

TDrawGrid *TBoardAccessible::board() const
{
    return static_cast<TDrawGrid *>(widget());
}

TDieAccessible *TBoardAccessible::die(int n) const
{
    QAccessible::Id &id = m_dice[std::size_t(n)];
    if (!id)
        id = QAccessible::registerAccessibleInterface(new TDieAccessible(board(), n));
    return static_cast<TDieAccessible *>(QAccessible::accessibleInterface(id));
}

void TBoardAccessible::renew(int n)
{
    QAccessible::Id &id = m_dice[std::size_t(n)];
    if (id)
        QAccessible::deleteAccessibleInterface(id);
    id = 0;
}

bool TBoardAccessible::isShown(int n) const
{
    const BoardRecord *record = board()->record();
    return record && record->showsDie(n);
}

TBoardAccessible::Seen TBoardAccessible::seen(int n) const
{
    if (!isShown(n))
        return {};
    const BoardRecord &record = *board()->record();
    return {true, QString::fromStdString(record.dieName(n)),
            QString::fromStdString(record.colourName(n))};
}

int TBoardAccessible::childCount() const
{
    int count = 0;
    for (int n = 1; n <= MaxDice; ++n)
        count += isShown(n);
    return count;
}

QAccessibleInterface *TBoardAccessible::child(int index) const
{
    if (index < 0)
        return nullptr;
    for (int n = 1; n <= MaxDice; ++n) {
        if (isShown(n) && index-- == 0)
            return die(n);
    }
    return nullptr;
}

int TBoardAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const auto *dieChild = dynamic_cast<const TDieAccessible *>(child);
    if (!dieChild || !dieChild->isShown())
        return -1;
    int index = 0;
    for (int n = 1; n < dieChild->die(); ++n)
        index += isShown(n);
    return index;
}

QAccessibleInterface *TBoardAccessible::childAt(int x, int y) const
{
    for (int n = 1; n <= MaxDice; ++n) {
        if (isShown(n) && die(n)->rect().contains(x, y))
            return die(n);
    }
    return nullptr;
}

QString TBoardAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return QStringLiteral("Würfelkette");
    case QAccessible::Description: {
        const BoardRecord *record = board()->record();
        return record ? QString::fromStdString(record->summary()) : QString();
    }
    default:
        return QAccessibleWidget::text(t);
    }
}

void *TBoardAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString TBoardAccessible::reviewText() const
{
    return text(QAccessible::Description);
}

QRect TBoardAccessible::reviewRect() const
{
    // The top row, above the path's start, which no die ever takes.
    const QRect row = board()
                          ->cellRect(0, 0)
                          .united(board()->cellRect(TDrawGrid::Columns - 1, 0))
                          .translated(board()->contentsRect().topLeft());
    return QRect(board()->mapToGlobal(row.topLeft()), row.size());
}

QAccessible::State TBoardAccessible::state() const
{
    // The board takes no input, but it is there to be read, not greyed out.
    QAccessible::State state = QAccessibleWidget::state();
    state.disabled = false;
    state.readOnly = true;
    state.focusable = false;
    return state;
}

void TBoardAccessible::announce()
{
    bool changed = false;
    for (int n = 1; n <= MaxDice; ++n) {
        const Seen now = seen(n);
        Seen &before = m_announced[std::size_t(n)];
        if (now != before) {
            renew(n);
            before = now;
            changed = true;
        }
    }
    // One event for the whole board, however many dice changed: a screen reader takes
    // each event in turn, and its own keys wait behind them.
    if (changed) {
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}
