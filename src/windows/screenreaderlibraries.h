// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <oleauto.h>

// The COM and MSAA entries that the screen-reader side needs, loaded from the system at
// the first screen reader's question: a start with no screen reader loads none of their
// libraries. COM is started on the calling thread, the window's, at the same moment.
class ScreenReaderLibraries
{
public:
    static ScreenReaderLibraries &instance();
    ScreenReaderLibraries(const ScreenReaderLibraries &) = delete;
    ScreenReaderLibraries &operator=(const ScreenReaderLibraries &) = delete;

    // Whether every entry was found; when not, the calls below fail or yield nothing.
    bool ready() const { return m_ready; }

    BSTR allocString(const wchar_t *text, UINT length) const;
    void freeString(BSTR text) const;
    // The board's accessible object handed to a client: 0 when it cannot be.
    LRESULT resultFromObject(REFIID riid, WPARAM wParam, IUnknown *object) const;
    HRESULT objectFromWindow(HWND window, DWORD id, REFIID riid, void **object) const;
    // The system's own accessible object for a control, as it would answer without us.
    HRESULT standardObject(HWND window, LONG id, REFIID riid, void **object) const;

private:
    ScreenReaderLibraries();
    ~ScreenReaderLibraries();

    using AllocString = BSTR(WINAPI *)(const OLECHAR *, UINT);
    using FreeString = void(WINAPI *)(BSTR);
    using ResultFromObject = LRESULT(WINAPI *)(REFIID, WPARAM, LPUNKNOWN);
    using ObjectFromWindow = HRESULT(WINAPI *)(HWND, DWORD, REFIID, void **);
    using StandardObject = HRESULT(WINAPI *)(HWND, LONG, REFIID, void **);
    using Initialize = HRESULT(WINAPI *)(LPVOID, DWORD);
    using Uninitialize = void(WINAPI *)();

    HMODULE m_ole32 = nullptr;
    HMODULE m_oleaut32 = nullptr;
    HMODULE m_oleacc = nullptr;
    AllocString m_allocString = nullptr;
    FreeString m_freeString = nullptr;
    ResultFromObject m_resultFromObject = nullptr;
    ObjectFromWindow m_objectFromWindow = nullptr;
    StandardObject m_standardObject = nullptr;
    Uninitialize m_uninitialize = nullptr;
    bool m_comStarted = false;
    bool m_ready = false;
};
