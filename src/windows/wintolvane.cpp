// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "wintolvane.h"

#include "objectwindowproc.h"

#include "checkglyph.h"
#include "widetext.h"

#include "chain/dicechain.h"
#include "chain/dieroller.h"
#include "layout/windowlayout.h"

#include <initializer_list>
#include <string>

namespace {

const wchar_t ClassName[] = L"TTolvane";
constexpr int StoredTextHeight = 13, StoredPixelsPerInch = 96;

RECT rectOf(const WindowLayout::Place &place)
{
    return RECT{place.left, place.top, place.left + place.width, place.top + place.height};
}

bool isEnter(const MSG &message)
{
    return (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN)
        && message.wParam == VK_RETURN;
}

bool held(int key)
{
    return (GetKeyState(key) & 0x8000) != 0;
}

} // namespace

WinTolvane::WinTolvane(HINSTANCE instance, DiceChain &chain, DieRoller &roller)
    : m_instance(instance)
    , m_chain(chain)
    , m_roller(roller)
{
    registerClass(instance);
    WinBoard::registerClass(instance);
    // The window's font follows the screen's pixels per inch; the controls' fonts and
    // places follow the height of its "0".
    HDC screen = GetDC(nullptr);
    m_windowFont = layoutFont(MulDiv(WindowLayout::WindowFontHeight,
                                     GetDeviceCaps(screen, LOGPIXELSY), StoredPixelsPerInch));
    const HGDIOBJ old = SelectObject(screen, m_windowFont);
    SIZE zero{};
    GetTextExtentPoint32W(screen, L"0", 1, &zero);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    m_textHeight = zero.cy;
    m_controlFont = layoutFont(
        MulDiv(WindowLayout::control("B_Tolvane").fontHeight, m_textHeight, StoredTextHeight));
    m_labelFont = layoutFont(
        MulDiv(WindowLayout::control("Label1").fontHeight, m_textHeight, StoredTextHeight));
    // The window's own place and size are never scaled.
    const WindowLayout::Place outer = WindowLayout::Window;
    CreateWindowExW(0, ClassName, wide(WindowLayout::Caption).c_str(),
                    WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, outer.left, outer.top, outer.width,
                    outer.height, nullptr, nullptr, instance, this);
}

WinTolvane::~WinTolvane()
{
    if (m_window)
        DestroyWindow(m_window);
    for (HFONT font : {m_windowFont, m_controlFont, m_labelFont})
        DeleteObject(font);
    if (m_glyph)
        DestroyIcon(m_glyph);
}

void WinTolvane::registerClass(HINSTANCE instance)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = objectWindowProc<WinTolvane>;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
    wc.lpszClassName = ClassName;
    RegisterClassExW(&wc);
}

HFONT WinTolvane::layoutFont(int pixelHeight)
{
    return CreateFontW(-pixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
}

RECT WinTolvane::scaled(RECT place) const
{
    if (m_textHeight == StoredTextHeight)
        return place;
    auto scale = [this](LONG v) { return LONG(MulDiv(v, m_textHeight, StoredTextHeight)); };
    return RECT{scale(place.left), scale(place.top), scale(place.right), scale(place.bottom)};
}

HWND WinTolvane::createWindow(const wchar_t *type, const wchar_t *text, DWORD style, RECT place,
                              int id, HFONT font, DWORD exStyle)
{
    const RECT r = scaled(place);
    HWND control = CreateWindowExW(exStyle, type, text, WS_CHILD | WS_VISIBLE | style, r.left,
                                   r.top, r.right - r.left, r.bottom - r.top, m_window,
                                   HMENU(INT_PTR(id)), m_instance, nullptr);
    SendMessageW(control, WM_SETFONT, WPARAM(font), FALSE);
    return control;
}

HWND WinTolvane::createControl(const wchar_t *type, std::string_view name, DWORD style, int id,
                               HFONT font, DWORD exStyle)
{
    const WindowLayout::Control &control = WindowLayout::control(name);
    return createWindow(type, wide(control.text).c_str(), style, rectOf(control.place), id, font,
                        exStyle);
}

void WinTolvane::createControls()
{
    // Created in tab order: a dialog's Tab and arrow keys follow the order of the children.
    m_ui.DrawGrid1 = std::make_unique<WinBoard>(
        m_window, m_instance, scaled(rectOf(WindowLayout::control("DrawGrid1").place)),
        DrawGrid1Id);
    m_record = std::make_unique<BoardRecord>(m_chain, *m_ui.DrawGrid1);
    m_ui.DrawGrid1->setRecord(m_record.get());
    WindowFace &face = *this;
    m_glue = std::make_unique<FormGlue>(m_chain, m_roller, *m_record, face);
    m_ui.B_Tolvane = createControl(L"BUTTON", "B_Tolvane", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP,
                                   B_TolvaneId, m_controlFont);
    m_ui.BitBtn2 = createControl(L"BUTTON", "BitBtn2", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP,
                                 BitBtn2Id, m_controlFont);
    // OK is named by its question, as the label names it on Linux.
    m_buttons.adopt(m_ui.B_Tolvane);
    m_buttons.adopt(m_ui.BitBtn2,
                    wide(WindowLayout::control("Label1").text) + L" "
                        + wide(WindowLayout::control("BitBtn2").text));
    m_glyph = checkGlyph();
    SendMessageW(m_ui.BitBtn2, BM_SETIMAGE, IMAGE_ICON, LPARAM(m_glyph));
    // Sized to its text, as the label sizes itself.
    m_ui.Label1 = createControl(L"STATIC", "Label1", SS_LEFT | SS_NOPREFIX | WS_GROUP, Label1Id,
                                m_labelFont);
    HDC dc = GetDC(m_ui.Label1);
    const HGDIOBJ old = SelectObject(dc, m_labelFont);
    SIZE text{};
    const std::wstring label = wide(WindowLayout::control("Label1").text);
    GetTextExtentPoint32W(dc, label.c_str(), int(label.size()), &text);
    SelectObject(dc, old);
    ReleaseDC(m_ui.Label1, dc);
    SetWindowPos(m_ui.Label1, nullptr, 0, 0, text.cx, text.cy, SWP_NOMOVE | SWP_NOZORDER);
    m_ui.B_walk = createControl(L"BUTTON", "B_walk", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP,
                                B_walkId, m_controlFont);
    m_buttons.adopt(m_ui.B_walk);
    // A group box draws its frame and caption, never its inside. Clipped out of the window's
    // paint like the board, that inside would be painted by no one, and show black once the
    // window is drawn anew (restored, maximised, resized); transparent, the window paints it.
    m_ui.RadioGroup1 = createControl(L"BUTTON", "RadioGroup1", BS_GROUPBOX | WS_GROUP,
                                     RadioGroup1Id, m_controlFont, WS_EX_TRANSPARENT);
    const WindowLayout::Place group = WindowLayout::control("RadioGroup1").place;
    for (int i = 0; i < 6; ++i) {
        const WindowLayout::Place item = WindowLayout::radioItem(i);
        const LONG left = group.left + item.left;
        const LONG top = group.top + item.top;
        const wchar_t face[2] = {wchar_t(L'1' + i), 0};
        m_ui.items[std::size_t(i)] = createWindow(
            L"BUTTON", face, BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0),
            RECT{left, top, left + item.width, top + item.height}, FirstItemId + i, m_controlFont);
    }
}

void WinTolvane::FormCreate()
{
    m_glue->FormCreate();
}

void WinTolvane::PaintDie(int n, COLORREF colour)
{
    m_record->PaintDie(n,
                       unsigned(GetRValue(colour)) << 16 | unsigned(GetGValue(colour)) << 8
                           | GetBValue(colour));
}

void WinTolvane::BlankCell(int column, int row)
{
    m_record->BlankCell(column, row);
}

void WinTolvane::B_TolvaneClick()
{
    m_glue->B_TolvaneClick();
}

void WinTolvane::RadioGroup1Click()
{
    // Narrator and NVDA speak a face however it was chosen: it takes the focus.
    m_glue->RadioGroup1Click(m_itemIndex + 1, false);
    m_ui.DrawGrid1->announceChange();
}

void WinTolvane::B_walkClick()
{
    m_glue->B_walkClick(m_itemIndex + 1);
}

void WinTolvane::BitBtn2Click()
{
    m_glue->BitBtn2Click();
}

HWND WinTolvane::control(std::string_view name) const
{
    const std::pair<std::string_view, HWND> controls[] = {
        {"DrawGrid1", m_ui.DrawGrid1 ? m_ui.DrawGrid1->handle() : nullptr},
        {"B_Tolvane", m_ui.B_Tolvane},
        {"BitBtn2", m_ui.BitBtn2},
        {"Label1", m_ui.Label1},
        {"B_walk", m_ui.B_walk},
        {"RadioGroup1", m_ui.RadioGroup1},
    };
    for (const auto &[stored, window] : controls) {
        if (stored == name)
            return window;
    }
    return nullptr;
}

void WinTolvane::showControl(std::string_view name, bool visible)
{
    if (name == "RadioGroup1")
        showRadioGroup(visible);
    else
        showControl(control(name), visible);
}

void WinTolvane::keepOutcome(std::string_view name, const std::string &words)
{
    m_buttons.describe(control(name), words);
}

void WinTolvane::forgetOutcome(std::string_view name)
{
    m_buttons.describe(control(name), {});
}

void WinTolvane::announce(std::string_view name, const std::string &words)
{
    m_ui.DrawGrid1->announceChange();
    m_notice.tell(name.empty() ? m_window : control(name), words);
}

void WinTolvane::setItemIndex(int index)
{
    CheckRadioButton(m_window, FirstItemId, FirstItemId + 5, FirstItemId + index);
    for (int i = 0; i < 6; ++i) {
        // Only the checked face is a tab stop, so Tab reaches the group on it.
        HWND item = m_ui.items[std::size_t(i)];
        const LONG_PTR style = GetWindowLongPtrW(item, GWL_STYLE);
        SetWindowLongPtrW(item, GWL_STYLE, i == index ? style | WS_TABSTOP : style & ~WS_TABSTOP);
    }
    if (index == m_itemIndex)
        return;
    m_itemIndex = index;
    RadioGroup1Click();
}

void WinTolvane::showRadioGroup(bool visible)
{
    showControl(m_ui.RadioGroup1, visible);
    for (HWND item : m_ui.items)
        showControl(item, visible);
}

void WinTolvane::showControl(HWND control, bool visible)
{
    ShowWindow(control, visible ? SW_SHOWNA : SW_HIDE);
    updateScrollExtent();
}

bool WinTolvane::takeDialogKey(MSG &message)
{
    if (message.hwnd != m_window && !IsChild(m_window, message.hwnd))
        return false;
    if (isEnter(message)) {
        // Enter clicks the focused push button, and from the faces the default button;
        // with Shift, Ctrl or Alt it clicks nothing.
        if (held(VK_SHIFT) || held(VK_CONTROL) || held(VK_MENU))
            return true;
        HWND focus = GetFocus();
        HWND target = nullptr;
        if (focus == m_ui.B_Tolvane || focus == m_ui.B_walk || focus == m_ui.BitBtn2)
            target = focus;
        else if (IsWindowVisible(m_ui.BitBtn2) && IsWindowEnabled(m_ui.BitBtn2))
            target = m_ui.BitBtn2;
        if (target)
            SendMessageW(m_window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(target), BN_CLICKED),
                         LPARAM(target));
        return true;
    }
    if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE)
        return true; // no button is a cancel button
    return IsDialogMessageW(m_window, &message) != FALSE;
}

void WinTolvane::onCommand(int id, int code)
{
    if (code != BN_CLICKED)
        return;
    switch (id) {
    case B_TolvaneId:
        B_TolvaneClick();
        break;
    case BitBtn2Id:
        BitBtn2Click();
        break;
    case B_walkId:
        B_walkClick();
        break;
    default:
        // A face clicked, or reached with the arrow keys: only a change of face counts.
        if (id >= FirstItemId && id < FirstItemId + 6
            && SendMessageW(m_ui.items[std::size_t(id - FirstItemId)], BM_GETCHECK, 0, 0)
                == BST_CHECKED)
            setItemIndex(id - FirstItemId);
        break;
    }
}

void WinTolvane::updateScrollExtent()
{
    if (!m_window)
        return;
    // The visible controls' extent, where they stand unscrolled.
    RECT extent{0, 0, 0, 0};
    for (HWND child = GetWindow(m_window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!(GetWindowLongPtrW(child, GWL_STYLE) & WS_VISIBLE))
            continue;
        RECT r;
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, m_window, reinterpret_cast<POINT *>(&r), 2);
        OffsetRect(&r, m_scrolled.x, m_scrolled.y);
        UnionRect(&extent, &extent, &r);
    }
    RECT client;
    GetClientRect(m_window, &client);
    for (int bar : {SB_HORZ, SB_VERT}) {
        SCROLLINFO info{sizeof info,
                        SIF_RANGE | SIF_PAGE,
                        0,
                        int(bar == SB_HORZ ? extent.right : extent.bottom) - 1,
                        UINT(bar == SB_HORZ ? client.right : client.bottom),
                        0,
                        0};
        SetScrollInfo(m_window, bar, &info, TRUE);
        scroll(bar, -1);
    }
}

void WinTolvane::scroll(int bar, int request)
{
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(m_window, bar, &info);
    int position = info.nPos;
    switch (request) {
    case SB_LINEUP:
        position -= 16;
        break;
    case SB_LINEDOWN:
        position += 16;
        break;
    case SB_PAGEUP:
        position -= int(info.nPage);
        break;
    case SB_PAGEDOWN:
        position += int(info.nPage);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        position = info.nTrackPos;
        break;
    default:
        break;
    }
    info.fMask = SIF_POS;
    info.nPos = position;
    SetScrollInfo(m_window, bar, &info, TRUE);
    GetScrollInfo(m_window, bar, &info); // clamped to the range
    LONG &scrolled = bar == SB_HORZ ? m_scrolled.x : m_scrolled.y;
    const int by = int(scrolled) - info.nPos;
    if (by == 0)
        return;
    scrolled = info.nPos;
    ScrollWindowEx(m_window, bar == SB_HORZ ? by : 0, bar == SB_VERT ? by : 0, nullptr, nullptr,
                   nullptr, nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
}

LRESULT WinTolvane::onMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        createControls();
        FormCreate();
        return 0;
    case WM_COMMAND:
        onCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_ACTIVATE:
        // The focus leaves with the window and comes back to where it was.
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (IsChild(m_window, focus))
                m_lastFocus = focus;
        } else {
            HWND back = m_lastFocus && IsWindowVisible(m_lastFocus) ? m_lastFocus : m_ui.B_Tolvane;
            SetFocus(back);
        }
        return 0;
    case WM_SIZE:
        updateScrollExtent();
        break;
    case WM_HSCROLL:
    case WM_VSCROLL:
        scroll(message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam));
        return 0;
    case WM_DESTROY:
        m_record.reset();
        m_ui.DrawGrid1.reset();
        PostQuitMessage(0);
        m_window = nullptr;
        return 0;
    }
    return DefWindowProcW(m_window, message, wParam, lParam);
}
