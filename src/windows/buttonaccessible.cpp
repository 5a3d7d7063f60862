// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "buttonaccessible.h"

#include "screenreaderlibraries.h"

ButtonAccessible::ButtonAccessible(IAccessible *standard, const Words *words)
    : m_standard(standard)
    , m_words(words)
{ }

ButtonAccessible::~ButtonAccessible()
{
    m_standard->Release();
}

void ButtonAccessible::detach()
{
    m_words = nullptr;
}

HRESULT ButtonAccessible::QueryInterface(REFIID riid, void **object)
{
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == __uuidof(IAccessible)) {
        *object = static_cast<IAccessible *>(this);
        AddRef();
        return S_OK;
    }
    // Anything else the system's object offers (IEnumVARIANT, ...) is its own.
    return m_standard->QueryInterface(riid, object);
}

ULONG ButtonAccessible::AddRef()
{
    return ULONG(InterlockedIncrement(&m_references));
}

ULONG ButtonAccessible::Release()
{
    const LONG left = InterlockedDecrement(&m_references);
    if (left == 0)
        delete this;
    return ULONG(left);
}

HRESULT ButtonAccessible::told(const VARIANT &child, const std::wstring Words::*which,
                               BSTR *out) const
{
    if (!m_words || child.vt != VT_I4 || child.lVal != CHILDID_SELF || (m_words->*which).empty())
        return S_FALSE;
    const std::wstring &text = m_words->*which;
    *out = ScreenReaderLibraries::instance().allocString(text.c_str(), UINT(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT ButtonAccessible::get_accName(VARIANT child, BSTR *name)
{
    *name = nullptr;
    const HRESULT own = told(child, &Words::name, name);
    return own == S_FALSE ? m_standard->get_accName(child, name) : own;
}

HRESULT ButtonAccessible::get_accDescription(VARIANT child, BSTR *description)
{
    *description = nullptr;
    const HRESULT own = told(child, &Words::description, description);
    return own == S_FALSE ? m_standard->get_accDescription(child, description) : own;
}

// The rest is the system's object's.
HRESULT ButtonAccessible::GetTypeInfoCount(UINT *count)
{
    return m_standard->GetTypeInfoCount(count);
}
HRESULT ButtonAccessible::GetTypeInfo(UINT index, LCID locale, ITypeInfo **info)
{
    return m_standard->GetTypeInfo(index, locale, info);
}
HRESULT ButtonAccessible::GetIDsOfNames(REFIID riid, LPOLESTR *names, UINT count, LCID locale,
                                        DISPID *ids)
{
    return m_standard->GetIDsOfNames(riid, names, count, locale, ids);
}
HRESULT ButtonAccessible::Invoke(DISPID id, REFIID riid, LCID locale, WORD flags,
                                 DISPPARAMS *params, VARIANT *result, EXCEPINFO *exception,
                                 UINT *argument)
{
    return m_standard->Invoke(id, riid, locale, flags, params, result, exception, argument);
}
HRESULT ButtonAccessible::get_accParent(IDispatch **parent)
{
    return m_standard->get_accParent(parent);
}
HRESULT ButtonAccessible::get_accChildCount(long *count)
{
    return m_standard->get_accChildCount(count);
}
HRESULT ButtonAccessible::get_accChild(VARIANT child, IDispatch **dispatch)
{
    return m_standard->get_accChild(child, dispatch);
}
HRESULT ButtonAccessible::get_accValue(VARIANT child, BSTR *value)
{
    return m_standard->get_accValue(child, value);
}
HRESULT ButtonAccessible::get_accRole(VARIANT child, VARIANT *role)
{
    return m_standard->get_accRole(child, role);
}
HRESULT ButtonAccessible::get_accState(VARIANT child, VARIANT *state)
{
    return m_standard->get_accState(child, state);
}
HRESULT ButtonAccessible::get_accHelp(VARIANT child, BSTR *help)
{
    return m_standard->get_accHelp(child, help);
}
HRESULT ButtonAccessible::get_accHelpTopic(BSTR *file, VARIANT child, long *topic)
{
    return m_standard->get_accHelpTopic(file, child, topic);
}
HRESULT ButtonAccessible::get_accKeyboardShortcut(VARIANT child, BSTR *shortcut)
{
    return m_standard->get_accKeyboardShortcut(child, shortcut);
}
HRESULT ButtonAccessible::get_accFocus(VARIANT *child)
{
    return m_standard->get_accFocus(child);
}
HRESULT ButtonAccessible::get_accSelection(VARIANT *children)
{
    return m_standard->get_accSelection(children);
}
HRESULT ButtonAccessible::get_accDefaultAction(VARIANT child, BSTR *action)
{
    return m_standard->get_accDefaultAction(child, action);
}
HRESULT ButtonAccessible::accSelect(long flags, VARIANT child)
{
    return m_standard->accSelect(flags, child);
}
HRESULT ButtonAccessible::accLocation(long *left, long *top, long *width, long *height,
                                      VARIANT child)
{
    return m_standard->accLocation(left, top, width, height, child);
}
HRESULT ButtonAccessible::accNavigate(long direction, VARIANT start, VARIANT *end)
{
    return m_standard->accNavigate(direction, start, end);
}
HRESULT ButtonAccessible::accHitTest(long x, long y, VARIANT *child)
{
    return m_standard->accHitTest(x, y, child);
}
HRESULT ButtonAccessible::accDoDefaultAction(VARIANT child)
{
    return m_standard->accDoDefaultAction(child);
}
HRESULT ButtonAccessible::put_accName(VARIANT child, BSTR name)
{
    return m_standard->put_accName(child, name);
}
HRESULT ButtonAccessible::put_accValue(VARIANT child, BSTR value)
{
    return m_standard->put_accValue(child, value);
}
