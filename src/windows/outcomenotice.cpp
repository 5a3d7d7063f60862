// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "outcomenotice.h"

#include <oleauto.h>

namespace {

// From UI Automation's NotificationKind and NotificationProcessing: a command is done, and
// its outcome supersedes any earlier one still waiting to be spoken.
constexpr int ActionCompleted = 2;
constexpr int ImportantMostRecent = 1;

std::wstring wide(const std::string &utf8)
{
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring text(std::size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), text.data(), length);
    return text;
}

template<class Function>
Function lookUp(HMODULE module, const char *name)
{
    // GetProcAddress hands every entry out as one type; the caller names the real one.
    return reinterpret_cast<Function>(reinterpret_cast<void *>(GetProcAddress(module, name)));
}

} // namespace

OutcomeNotice::OutcomeNotice()
{
    m_core = LoadLibraryExW(L"UIAutomationCore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!m_core)
        return;
    m_hostProvider = lookUp<HostProvider>(m_core, "UiaHostProviderFromHwnd");
    m_raise = lookUp<RaiseNotification>(m_core, "UiaRaiseNotificationEvent");
    if (!m_hostProvider)
        m_raise = nullptr;
}

OutcomeNotice::~OutcomeNotice()
{
    if (m_core)
        FreeLibrary(m_core);
}

bool OutcomeNotice::tell(HWND control, const std::string &words) const
{
    if (!m_raise || words.empty())
        return false;
    IUnknown *provider = nullptr;
    if (FAILED(m_hostProvider(control, &provider)) || !provider)
        return false;
    BSTR text = SysAllocString(wide(words).c_str());
    BSTR activity = SysAllocString(L"Tolvane.Outcome");
    const HRESULT result = m_raise(provider, ActionCompleted, ImportantMostRecent, text, activity);
    SysFreeString(activity);
    SysFreeString(text);
    provider->Release();
    return SUCCEEDED(result);
}
