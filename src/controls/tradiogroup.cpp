// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tradiogroup.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QRadioButton>

TRadioGroup::TRadioGroup(QWidget *parent)
    : QGroupBox(parent)
{
    m_group.setExclusive(true);
    connect(&m_group, &QButtonGroup::idToggled, this, &TRadioGroup::onToggled);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(8, 2, 8, 4);
    grid->setSpacing(0);
}

void TRadioGroup::setColumns(int columns)
{
    m_columns = qMax(1, columns);
    rebuild();
}

void TRadioGroup::setItems(const QStringList &items)
{
    m_items = items;
    rebuild();
}

int TRadioGroup::itemIndex() const
{
    return m_group.checkedId();
}

void TRadioGroup::setItemIndex(int index)
{
    if (QRadioButton *button = item(index))
        button->setChecked(true);
}

QRadioButton *TRadioGroup::item(int index) const
{
    return qobject_cast<QRadioButton *>(m_group.button(index));
}

void TRadioGroup::rebuild()
{
    const QList<QAbstractButton *> old = m_group.buttons();
    for (QAbstractButton *button : old) {
        m_group.removeButton(button);
        delete button;
    }
    auto *grid = static_cast<QGridLayout *>(layout());
    const int rows = (int(m_items.size()) + m_columns - 1) / m_columns;
    for (int i = 0; i < m_items.size(); ++i) {
        auto *button = new QRadioButton(m_items.at(i), this);
        // Only the checked item is a tab stop; a click still focuses any item.
        button->setFocusPolicy(Qt::ClickFocus);
        button->installEventFilter(this);
        m_group.addButton(button, i);
        grid->addWidget(button, i % rows, i / rows);
    }
}

void TRadioGroup::onToggled(int index, bool checked)
{
    if (QRadioButton *button = item(index))
        button->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
    if (checked)
        emit itemIndexChanged(index);
}

bool TRadioGroup::eventFilter(QObject *watched, QEvent *event)
{
    // The item takes a mouse release here and now, with the flag up while it checks itself.
    if (event->type() == QEvent::MouseButtonRelease && !m_mouseRelease) {
        m_mouseRelease = true;
        QCoreApplication::sendEvent(watched, event);
        m_mouseRelease = false;
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QGroupBox::eventFilter(watched, event);
    const int count = int(m_items.size());
    int step = 0;
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Down:
    case Qt::Key_Right:
        step = 1;
        break;
    case Qt::Key_Up:
    case Qt::Key_Left:
        step = count - 1;
        break;
    default:
        return QGroupBox::eventFilter(watched, event);
    }
    const int from = m_group.id(qobject_cast<QAbstractButton *>(watched));
    if (from < 0 || count == 0)
        return false;
    QRadioButton *next = item((from + step) % count);
    next->setFocus(Qt::TabFocusReason);
    next->setChecked(true);
    return true;
}
