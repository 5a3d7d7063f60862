// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>

// A push button that Enter clicks while it holds the focus; Enter with Shift, Ctrl or
// Alt clicks nothing.
class TButton : public QPushButton
{
    Q_OBJECT

public:
    explicit TButton(QWidget *parent = nullptr);

    static bool isEnter(const QKeyEvent *key);
    // Enter as it clicks: without Shift, Ctrl or Alt.
    static bool isPlainEnter(const QKeyEvent *key);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
