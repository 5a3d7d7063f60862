// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;
class QWidget;

// Makes the window a frame named by its caption, and the board a list of its dice, for
// screen readers. Safe to call more than once; call it before the window is built.
void installTolvaneAccessibility();

// Tells a screen reader, unasked, what a command on `window` did.
void announceOutcome(QWidget *window, const QString &words);
