// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// For start-up measurements: when TOLVANE_FIRST_FRAME_FD names an open file descriptor,
// the monotonic clock at the end of the window's first painted frame is written there
// (nanoseconds, decimal) and the program quits. Without it, nothing happens.
void reportFirstFrame(QWidget *window);
