// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tform.h"

#include "tbutton.h"

#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QWindow>

namespace {

const char LeftProperty[] = "left";
const char TopProperty[] = "top";
const char FontHeightProperty[] = "fontHeight";
const char AutoSizeProperty[] = "autoSize";

} // namespace

TForm::TForm(QWidget *parent)
    : QWidget(parent)
{ }

void TForm::adoptStoredLayout(QScrollArea *client)
{
    m_client = client;
    placeAtStoredPosition();
    applyFontHeights();
    sizeAutoSizedControls();
    watchControlVisibility();
    updateScrollExtent();
}

void TForm::placeAtStoredPosition()
{
    m_outerSize = size();
    move(property(LeftProperty).toInt(), property(TopProperty).toInt());
}

void TForm::applyFontHeights()
{
    const QList<QWidget *> widgets = findChildren<QWidget *>() << this;
    for (QWidget *widget : widgets) {
        const QVariant height = widget->property(FontHeightProperty);
        if (height.isValid()) {
            QFont font = widget->font();
            font.setPixelSize(-height.toInt());
            widget->setFont(font);
        }
    }
}

void TForm::sizeAutoSizedControls()
{
    for (QWidget *control : controls()) {
        if (control->property(AutoSizeProperty).toBool())
            control->adjustSize();
    }
}

void TForm::watchControlVisibility()
{
    for (QWidget *control : controls())
        control->installEventFilter(this);
}

QList<QWidget *> TForm::controls() const
{
    if (!m_client || !m_client->widget())
        return {};
    return m_client->widget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
}

void TForm::updateScrollExtent()
{
    QRect extent;
    for (QWidget *control : controls()) {
        if (!control->isHidden())
            extent |= control->geometry();
    }
    if (m_client && m_client->widget())
        m_client->widget()->setMinimumSize(extent.right() + 1, extent.bottom() + 1);
}

bool TForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
        updateScrollExtent();
    return QWidget::eventFilter(watched, event);
}

void TForm::keyPressEvent(QKeyEvent *event)
{
    // Enter reaches the form from controls that leave it alone, the radio items among
    // them: it clicks the default button. Focused buttons take their own Enter.
    if (!TButton::isEnter(event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    if (!TButton::isPlainEnter(event))
        return;
    QPushButton *target = defaultButton();
    if (target && target->isVisible() && target->isEnabled())
        target->click();
}

QPushButton *TForm::defaultButton() const
{
    for (QPushButton *button : findChildren<QPushButton *>()) {
        if (button->isDefault())
            return button;
    }
    return nullptr;
}

void TForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    updateScrollExtent();
    applyOuterSize();
}

void TForm::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    applyOuterSize();
}

void TForm::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        applyOuterSize();
}

void TForm::applyOuterSize()
{
    // The window manager tells the frame only once the window is mapped, so the
    // client is shrunk the first time the frame is known.
    if (m_outerSizeApplied || !isVisible())
        return;
    const QWindow *window = windowHandle();
    if (!window || window->frameMargins().isNull())
        return;
    m_outerSizeApplied = true;
    resize(m_outerSize.shrunkBy(window->frameMargins()));
}
