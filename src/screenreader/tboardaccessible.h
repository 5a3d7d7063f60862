// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chain/dicechain.h"
#include "treviewtext.h"

#include <QAccessibleWidget>

#include <array>

class TDieAccessible;
class TDrawGrid;

// The board for screen readers: "Würfelkette", a list of the dice its cells show, in
// chain order, with its summary as its description and as the words of its empty top
// row for a review. It reads the board's record of what is painted, not the chain.
// Each change is announced once the painting is done, as one event: every die that
// changed is a new object, so that nothing read before can be taken for it.
class TBoardAccessible : public QAccessibleWidget, public TReviewText
{
public:
    static constexpr int MaxDice = DiceChain::ChainLength;

    explicit TBoardAccessible(TDrawGrid *board);
    ~TBoardAccessible() override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    using TReviewText::text;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

protected:
    QString reviewText() const override;
    QRect reviewRect() const override;

private:
    struct Seen
    {
        bool shown = false;
        QString name;
        QString description;
        friend bool operator==(const Seen &, const Seen &) = default;
    };

    TDrawGrid *board() const;
    TDieAccessible *die(int n) const;
    // Forgets die n's object; the next look makes a new one.
    void renew(int n);
    bool isShown(int n) const;
    // The one event for what changed since the last announcement.
    void announce();
    Seen seen(int n) const;

    mutable std::array<QAccessible::Id, MaxDice + 1> m_dice{}; // 0: not made yet
    std::array<Seen, MaxDice + 1> m_announced;
};
