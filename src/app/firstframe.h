// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// For start-up measurements: when TOLVANE_FIRST_FRAME_FD names an open file descriptor,
// each step of start-up writes "STEP NANOSECONDS" there (the monotonic clock), the last
// one "frame" at the end of the window's first painted frame, and the program quits.
// Without the variable, nothing happens.
void markStartupStep(const char *step);
void reportFirstFrame(QWidget *window);
