// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chain/dicechain.h"

#include <QAccessibleWidget>

#include <array>

class TDieAccessible;
class TDrawGrid;

// The board for screen readers: "Würfelkette", a list of the dice its cells show, in
// chain order. It reads the board's record of what is painted, not the chain, and
// announces each change once the painting is done.
class TBoardAccessible : public QAccessibleWidget
{
public:
    static constexpr int MaxDice = DiceChain::ChainLength;

    explicit TBoardAccessible(TDrawGrid *board);
    ~TBoardAccessible() override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

private:
    struct Seen
    {
        bool shown = false;
        QString name;
        QString description;
    };

    TDrawGrid *board() const;
    TDieAccessible *die(int n) const;
    // Forgets die n's object; the next look makes a new one.
    void renew(int n);
    bool isShown(int n) const;
    // Events for what changed since the last announcement.
    void announce();
    Seen seen(int n) const;

    mutable std::array<QAccessible::Id, MaxDice + 1> m_dice{}; // 0: not made yet
    std::array<Seen, MaxDice + 1> m_announced;
    QString m_announcedSummary;
};
