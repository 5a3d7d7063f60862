// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <string>

// Tells a screen reader what a command did, as a UI Automation notification, which
// Narrator and NVDA speak. Windows before 10 (1709) lacks it: there the notice says nothing,
// as it does while no screen reader runs.
class OutcomeNotice
{
public:
    OutcomeNotice();
    ~OutcomeNotice();
    OutcomeNotice(const OutcomeNotice &) = delete;
    OutcomeNotice &operator=(const OutcomeNotice &) = delete;

    // The words, UTF-8, raised on `control`; false when nothing could be raised.
    bool tell(HWND control, const std::string &words) const;

private:
    void load() const;

    using HostProvider = HRESULT(WINAPI *)(HWND, IUnknown **);
    using RaiseNotification = HRESULT(WINAPI *)(IUnknown *, int, int, BSTR, BSTR);

    mutable bool m_loaded = false;
    mutable HMODULE m_core = nullptr;
    mutable HostProvider m_hostProvider = nullptr;
    mutable RaiseNotification m_raise = nullptr;
};
