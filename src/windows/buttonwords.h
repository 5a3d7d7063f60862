// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "buttonaccessible.h"

#include <windows.h>

#include <map>
#include <string>

// The push buttons' words for screen readers, as the Linux window gives them: each keeps
// its command's outcome as its description while it is true, and OK is named by its
// question. A button's accessible object is made at a screen reader's first question.
class ButtonWords
{
public:
    ButtonWords() = default;
    ~ButtonWords();
    ButtonWords(const ButtonWords &) = delete;
    ButtonWords &operator=(const ButtonWords &) = delete;

    // The button answers screen readers with these words; `name` empty keeps its text.
    void adopt(HWND button, const std::wstring &name = {});
    // UTF-8; empty forgets. Read at the next question, which a screen reader asks when
    // the focus comes: no change event, which beside the outcome's notification would
    // have the focused button's outcome spoken twice.
    void describe(HWND button, const std::string &words);

private:
    struct Button
    {
        ButtonAccessible::Words words;
        ButtonAccessible *accessible = nullptr;
    };

    static LRESULT CALLBACK subclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR data);
    LRESULT answer(HWND window, WPARAM wParam);
    void release(Button &button);

    std::map<HWND, Button> m_buttons; // nodes stay put: the objects point at their words
};
