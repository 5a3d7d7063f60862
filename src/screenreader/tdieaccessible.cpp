// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tdieaccessible.h"

#include "board/boardrecord.h"
#include "controls/tdrawgrid.h"

#include "chain/dieposition.h"

#include <QWidget>

TDieAccessible::TDieAccessible(TDrawGrid *board, int die)
    : m_board(board)
    , m_die(die)
{ }

bool TDieAccessible::isShown() const
{
    return m_board && m_board->record() && m_board->record()->showsDie(m_die);
}

bool TDieAccessible::isValid() const
{
    return m_board;
}

QWindow *TDieAccessible::window() const
{
    return m_board ? m_board->window()->windowHandle() : nullptr;
}

QAccessibleInterface *TDieAccessible::parent() const
{
    return m_board ? QAccessible::queryAccessibleInterface(m_board) : nullptr;
}

QString TDieAccessible::text(QAccessible::Text t) const
{
    if (!m_board || !m_board->record())
        return {};
    const BoardRecord &record = *m_board->record();
    switch (t) {
    case QAccessible::Name:
        return QString::fromStdString(record.dieName(m_die));
    case QAccessible::Description:
        return QString::fromStdString(record.colourName(m_die));
    default:
        return {};
    }
}

void *TDieAccessible::interface_cast(QAccessible::InterfaceType type)
{
    return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface *>(this)
                                              : nullptr;
}

QString TDieAccessible::reviewText() const
{
    const QString colour = text(QAccessible::Description);
    const QString name = text(QAccessible::Name);
    return colour.isEmpty() ? name : name + QStringLiteral(", ") + colour;
}

QRect TDieAccessible::reviewRect() const
{
    return rect();
}

QRect TDieAccessible::rect() const
{
    if (!m_board)
        return {};
    const BoardCell cell = DiePosition(m_die);
    const QRect r
        = m_board->cellRect(cell.column, cell.row).translated(m_board->contentsRect().topLeft());
    return QRect(m_board->mapToGlobal(r.topLeft()), r.size());
}

QAccessible::Role TDieAccessible::role() const
{
    return QAccessible::ListItem;
}

QAccessible::State TDieAccessible::state() const
{
    QAccessible::State state;
    state.readOnly = true;
    state.invisible = !isShown();
    return state;
}
