// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "outcomenotice.h"

#include "screenreaderlibraries.h"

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

OutcomeNotice::OutcomeNotice() = default;

void OutcomeNotice::load() const
{
    // Looked up at the first outcome, not at start-up: most runs have no screen reader.
    m_loaded = true;
    if (!ScreenReaderLibraries::instance().ready())
        return;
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
    // Narrator and NVDA say they run; without one nothing is loaded, and nothing told.
    BOOL screenReader = FALSE;
    SystemParametersInfoW(SPI_GETSCREENREADER, 0, &screenReader, 0);
    if (!screenReader)
        return false;
    if (!m_loaded)
        load();
    if (!m_raise || words.empty())
        return false;
    IUnknown *provider = nullptr;
    if (FAILED(m_hostProvider(control, &provider)) || !provider)
        return false;
    const ScreenReaderLibraries &libraries = ScreenReaderLibraries::instance();
    const std::wstring said = wide(words);
    BSTR text = libraries.allocString(said.c_str(), UINT(said.size()));
    BSTR activity = libraries.allocString(L"Tolvane.Outcome", 15);
    const HRESULT result = m_raise(provider, ActionCompleted, ImportantMostRecent, text, activity);
    libraries.freeString(activity);
    libraries.freeString(text);
    provider->Release();
    return SUCCEEDED(result);
}
