// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "screenreaderlibraries.h"

#include <initializer_list>

namespace {

template<class Function>
Function lookUp(HMODULE module, const char *name)
{
    // GetProcAddress hands every entry out as one type; the caller names the real one.
    return module
        ? reinterpret_cast<Function>(reinterpret_cast<void *>(GetProcAddress(module, name)))
        : nullptr;
}

HMODULE systemLibrary(const wchar_t *name)
{
    return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

} // namespace

ScreenReaderLibraries &ScreenReaderLibraries::instance()
{
    static ScreenReaderLibraries libraries;
    return libraries;
}

ScreenReaderLibraries::ScreenReaderLibraries()
    : m_ole32(systemLibrary(L"ole32.dll"))
    , m_oleaut32(systemLibrary(L"oleaut32.dll"))
    , m_oleacc(systemLibrary(L"oleacc.dll"))
{
    m_allocString = lookUp<AllocString>(m_oleaut32, "SysAllocStringLen");
    m_freeString = lookUp<FreeString>(m_oleaut32, "SysFreeString");
    m_resultFromObject = lookUp<ResultFromObject>(m_oleacc, "LresultFromObject");
    m_objectFromWindow = lookUp<ObjectFromWindow>(m_oleacc, "AccessibleObjectFromWindow");
    m_standardObject = lookUp<StandardObject>(m_oleacc, "CreateStdAccessibleObject");
    const auto initialize = lookUp<Initialize>(m_ole32, "CoInitializeEx");
    m_uninitialize = lookUp<Uninitialize>(m_ole32, "CoUninitialize");
    // The accessible object is marshalled to the client through COM.
    m_comStarted
        = initialize && m_uninitialize && SUCCEEDED(initialize(nullptr, COINIT_APARTMENTTHREADED));
    m_ready = m_allocString && m_freeString && m_resultFromObject && m_objectFromWindow
        && m_standardObject && m_comStarted;
}

ScreenReaderLibraries::~ScreenReaderLibraries()
{
    if (m_comStarted)
        m_uninitialize();
    for (HMODULE module : {m_oleacc, m_oleaut32, m_ole32}) {
        if (module)
            FreeLibrary(module);
    }
}

BSTR ScreenReaderLibraries::allocString(const wchar_t *text, UINT length) const
{
    return m_allocString ? m_allocString(text, length) : nullptr;
}

void ScreenReaderLibraries::freeString(BSTR text) const
{
    if (m_freeString)
        m_freeString(text);
}

LRESULT ScreenReaderLibraries::resultFromObject(REFIID riid, WPARAM wParam, IUnknown *object) const
{
    return m_ready ? m_resultFromObject(riid, wParam, object) : 0;
}

HRESULT ScreenReaderLibraries::objectFromWindow(HWND window, DWORD id, REFIID riid,
                                                void **object) const
{
    if (!m_ready) {
        *object = nullptr;
        return E_FAIL;
    }
    return m_objectFromWindow(window, id, riid, object);
}

HRESULT ScreenReaderLibraries::standardObject(HWND window, LONG id, REFIID riid,
                                              void **object) const
{
    *object = nullptr;
    if (!m_ready)
        return E_FAIL;
    return m_standardObject(window, id, riid, object);
}
