// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "buttonwords.h"
#include "outcomenotice.h"
#include "winboard.h"

#include "board/boardrecord.h"
#include "glue/formglue.h"
#include "glue/windowface.h"

#include <windows.h>

#include <array>
#include <memory>
#include <string_view>

class DiceChain;
class DieRoller;

// The one window on Windows, with native controls of the same names, places, texts and
// keys as on Linux. What each event does is the shared glue's; this only wires it to the
// controls, paints and tells.
class WinTolvane : private WindowFace
{
public:
    // The controls' identifiers; none is IDOK or IDCANCEL, so Escape clicks nothing.
    enum ControlId {
        DrawGrid1Id = 100,
        B_TolvaneId,
        BitBtn2Id,
        B_walkId,
        RadioGroup1Id,
        FirstItemId, // the six faces follow in item order
        Label1Id = FirstItemId + 6,
    };

    WinTolvane(HINSTANCE instance, DiceChain &chain, DieRoller &roller);
    ~WinTolvane() override;
    WinTolvane(const WinTolvane &) = delete;
    WinTolvane &operator=(const WinTolvane &) = delete;

    HWND handle() const { return m_window; }
    // Enter, Tab, arrows and Escape as a dialog takes them; true when the key is used up.
    bool takeDialogKey(MSG &message);

    void PaintDie(int n, COLORREF colour);
    void BlankCell(int column, int row);

    void FormCreate();
    void B_TolvaneClick();
    void RadioGroup1Click();
    void B_walkClick();
    void BitBtn2Click();

private:
    struct Controls
    {
        std::unique_ptr<WinBoard> DrawGrid1;
        HWND B_Tolvane = nullptr;
        HWND BitBtn2 = nullptr;
        HWND Label1 = nullptr;
        HWND B_walk = nullptr;
        HWND RadioGroup1 = nullptr;
        std::array<HWND, 6> items{};
    };

    static void registerClass(HINSTANCE instance);
    template<class T>
    friend LRESULT CALLBACK objectWindowProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void createControls();
    HWND createWindow(const wchar_t *type, const wchar_t *text, DWORD style, RECT place, int id,
                      HFONT font, DWORD exStyle = 0);
    // The stored layout's control of that name, with its text and place.
    HWND createControl(const wchar_t *type, std::string_view name, DWORD style, int id, HFONT font,
                       DWORD exStyle = 0);
    static HFONT layoutFont(int pixelHeight);
    // The stored layout is for a "0" 13 pixels high; other fonts scale every control.
    RECT scaled(RECT place) const;
    void onCommand(int id, int code);
    void setItemIndex(int index) override;
    void showRadioGroup(bool visible);
    void showControl(HWND control, bool visible);
    void updateScrollExtent();
    void scroll(int bar, int request);
    HWND control(std::string_view name) const;
    void showControl(std::string_view name, bool visible) override;
    void keepOutcome(std::string_view control, const std::string &words) override;
    void forgetOutcome(std::string_view control) override;
    void announce(std::string_view control, const std::string &words) override;

    HINSTANCE m_instance;
    DiceChain &m_chain;
    DieRoller &m_roller;
    OutcomeNotice m_notice;
    ButtonWords m_buttons;
    HWND m_window = nullptr;
    Controls m_ui;
    std::unique_ptr<BoardRecord> m_record; // paints on DrawGrid1, made with it
    std::unique_ptr<FormGlue> m_glue;
    HFONT m_windowFont = nullptr;
    HFONT m_controlFont = nullptr;
    HFONT m_labelFont = nullptr;
    HICON m_glyph = nullptr;
    HWND m_lastFocus = nullptr;
    int m_itemIndex = -1; // no item is checked before the first chain
    int m_textHeight = 13;
    POINT m_scrolled{0, 0};
};
