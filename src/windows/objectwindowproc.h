// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

// The window procedure of a class whose objects handle their own window's messages: the
// object comes as CreateWindowEx's last argument and is kept in the window's user data.
// T befriends it for its m_window and onMessage.
template<class T>
LRESULT CALLBACK objectWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto *created = static_cast<T *>(reinterpret_cast<CREATESTRUCTW *>(lParam)->lpCreateParams);
        created->m_window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, LONG_PTR(created));
    }
    auto *object = reinterpret_cast<T *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return object ? object->onMessage(message, wParam, lParam)
                  : DefWindowProcW(window, message, wParam, lParam);
}
