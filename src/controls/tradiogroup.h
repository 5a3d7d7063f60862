// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

class QRadioButton;

// A framed group of radio items laid out in columns, filled top to bottom.
// itemIndexChanged fires whenever the checked item changes, by the user or by
// setItemIndex, visible or not; setting the index it already has fires nothing.
// The arrow keys step through the items in their order and wrap around.
class TRadioGroup : public QGroupBox
{
    Q_OBJECT
    Q_PROPERTY(int columns READ columns WRITE setColumns)
    Q_PROPERTY(QStringList items READ items WRITE setItems)
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex NOTIFY itemIndexChanged)

public:
    explicit TRadioGroup(QWidget *parent = nullptr);

    int columns() const { return m_columns; }
    void setColumns(int columns);
    QStringList items() const { return m_items; }
    void setItems(const QStringList &items);

    // -1 while no item is checked.
    int itemIndex() const;
    void setItemIndex(int index);

    QRadioButton *item(int index) const;
    // True while a click of the mouse checks an item: the user chose it without moving the
    // focus there by the keyboard.
    bool choosingWithMouse() const { return m_mouseRelease; }

signals:
    void itemIndexChanged(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();
    void onToggled(int index, bool checked);

    int m_columns = 1;
    QStringList m_items;
    QButtonGroup m_group;
    bool m_mouseRelease = false; // while an item takes a mouse release
};
