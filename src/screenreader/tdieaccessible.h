// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tleafaccessible.h"
#include "treviewtext.h"

#include <QPointer>

class TDrawGrid;

// One die of the chain as a screen reader finds it on the board: "Würfel N: F", and
// "gelb" or "rot" for its colour; a review reads both from its cell ("Würfel N: F, rot").
// It has no object of its own; made once, kept by Qt.
class TDieAccessible : public TLeafAccessible, public TReviewText
{
public:
    TDieAccessible(TDrawGrid *board, int die);

    int die() const { return m_die; }
    // The die is on the board when its cell shows yellow or red.
    bool isShown() const;

    bool isValid() const override;
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    using TReviewText::text;
    QString text(QAccessible::Text t) const override;
    void *interface_cast(QAccessible::InterfaceType type) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

protected:
    QString reviewText() const override;
    QRect reviewRect() const override;

private:
    QPointer<TDrawGrid> m_board;
    int m_die;
};
