// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QWidget>

class QKeyEvent;
class QPushButton;
class QScrollArea;

// A window laid out as a stored form: controls at fixed pixel places in a client area
// that scrolls when the window is too small for them. It honours the layout's own
// settings (place, outer size, font heights, auto-size) and the default button: Enter
// that no control takes clicks it.
class TForm : public QWidget
{
    Q_OBJECT

public:
    explicit TForm(QWidget *parent = nullptr);

protected:
    // Once the layout is built: `client` scrolls the controls that lie on its widget.
    void adoptStoredLayout(QScrollArea *client);

    // Keeps the scroll bars' reach to the visible controls.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The stored place is the outer frame's; the stored size is the outer one too.
    void placeAtStoredPosition();
    // "fontHeight": a negative character height in pixels, as the layout stores it.
    void applyFontHeights();
    // "autoSize": the control takes the size of its text.
    void sizeAutoSizedControls();
    void watchControlVisibility();
    void updateScrollExtent();
    void applyOuterSize();
    QPushButton *defaultButton() const;
    QList<QWidget *> controls() const;

    QScrollArea *m_client = nullptr;
    QSize m_outerSize;
    bool m_outerSizeApplied = false;
};
