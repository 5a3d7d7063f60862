// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "buttonwords.h"

#include "screenreaderlibraries.h"
#include "widetext.h"

#include <commctrl.h>

namespace {

constexpr UINT_PTR SubclassId = 1;

} // namespace

ButtonWords::~ButtonWords()
{
    for (auto &[window, button] : m_buttons) {
        RemoveWindowSubclass(window, subclassProc, SubclassId);
        release(button);
    }
}

void ButtonWords::adopt(HWND button, const std::wstring &name)
{
    m_buttons[button].words.name = name;
    SetWindowSubclass(button, subclassProc, SubclassId, DWORD_PTR(this));
}

void ButtonWords::describe(HWND button, const std::string &words)
{
    const auto found = m_buttons.find(button);
    if (found != m_buttons.end())
        found->second.words.description = wide(words);
}

void ButtonWords::release(Button &button)
{
    if (button.accessible) {
        button.accessible->detach();
        button.accessible->Release();
        button.accessible = nullptr;
    }
}

LRESULT ButtonWords::answer(HWND window, WPARAM wParam)
{
    Button &button = m_buttons[window];
    if (!button.accessible) {
        IAccessible *standard = nullptr;
        if (FAILED(ScreenReaderLibraries::instance().standardObject(
                window, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void **>(&standard))))
            return 0;
        button.accessible = new ButtonAccessible(standard, &button.words);
    }
    return ScreenReaderLibraries::instance().resultFromObject(__uuidof(IAccessible), wParam,
                                                              button.accessible);
}

LRESULT CALLBACK ButtonWords::subclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR, DWORD_PTR data)
{
    auto *words = reinterpret_cast<ButtonWords *>(data);
    if (message == WM_GETOBJECT && LONG(lParam) == OBJID_CLIENT) {
        if (const LRESULT result = words->answer(window, wParam))
            return result;
    } else if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, subclassProc, SubclassId);
        const auto found = words->m_buttons.find(window);
        if (found != words->m_buttons.end()) {
            words->release(found->second);
            words->m_buttons.erase(found);
        }
    }
    return DefSubclassProc(window, message, wParam, lParam);
}
