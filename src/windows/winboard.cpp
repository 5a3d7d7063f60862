// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "winboard.h"

#include "objectwindowproc.h"

#include "boardaccessible.h"
#include "screenreaderlibraries.h"
#include "widetext.h"

#include "chain/boardcell.h"

namespace {

const wchar_t ClassName[] = L"TDrawGrid";
// A sunken client edge around a client area that holds all 165 cells, with a strip to
// spare at the right and the bottom.
constexpr int ClientWidth = 380;
constexpr int ClientHeight = 504;
constexpr int PointsPerInch = 72;

COLORREF colorRef(unsigned rgb)
{
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

} // namespace

void WinBoard::registerClass(HINSTANCE instance)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = objectWindowProc<WinBoard>;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = ClassName;
    RegisterClassExW(&wc);
}

WinBoard::WinBoard(HWND parent, HINSTANCE instance, const RECT &frame, int id)
{
    m_window
        = CreateWindowExW(WS_EX_CLIENTEDGE, ClassName, L"", WS_CHILD | WS_VISIBLE | WS_DISABLED,
                          frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
                          parent, HMENU(INT_PTR(id)), instance, this);
}

WinBoard::~WinBoard()
{
    if (m_window) {
        SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        DestroyWindow(m_window);
    }
    if (m_accessible)
        m_accessible->detach();
    if (m_canvas) {
        SelectObject(m_canvas, m_oldPicture);
        DeleteObject(m_picture);
        DeleteDC(m_canvas);
    }
    if (m_faceFont)
        DeleteObject(m_faceFont);
}

HDC WinBoard::canvas()
{
    // Made at the first die, not at start-up: an empty board is just its background.
    if (!m_canvas) {
        HDC screen = GetDC(m_window);
        m_canvas = CreateCompatibleDC(screen);
        m_picture = CreateCompatibleBitmap(screen, ClientWidth, ClientHeight);
        ReleaseDC(m_window, screen);
        m_oldPicture = SelectObject(m_canvas, m_picture);
        const RECT all{0, 0, ClientWidth, ClientHeight};
        FillRect(m_canvas, &all, GetSysColorBrush(COLOR_WINDOW));
    }
    return m_canvas;
}

RECT WinBoard::cellRect(int column, int row)
{
    return RECT{column * CellSize, row * CellSize, (column + 1) * CellSize, (row + 1) * CellSize};
}

void WinBoard::fillRect(int left, int top, int width, int height, unsigned rgb)
{
    const RECT rect{left, top, left + width, top + height};
    HBRUSH brush = CreateSolidBrush(colorRef(rgb));
    FillRect(canvas(), &rect, brush);
    DeleteObject(brush);
    InvalidateRect(m_window, &rect, FALSE);
}

void WinBoard::textOut(int x, int y, const std::string &utf8, int pointSize, unsigned rgb,
                       unsigned background)
{
    const std::wstring text = wide(utf8);
    HDC dc = canvas();
    const int height = MulDiv(pointSize, GetDeviceCaps(dc, LOGPIXELSY), PointsPerInch);
    if (!m_faceFont || height != m_faceFontHeight) {
        if (m_faceFont)
            DeleteObject(m_faceFont);
        // The surface's own font, never the board's or the window's.
        m_faceFont = CreateFontW(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                 DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
        m_faceFontHeight = height;
    }
    const HGDIOBJ oldFont = SelectObject(dc, m_faceFont);
    SetTextColor(dc, colorRef(rgb));
    SetBkColor(dc, colorRef(background));
    SetBkMode(dc, OPAQUE);
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &extent);
    TextOutW(dc, x, y, text.c_str(), int(text.size()));
    SelectObject(dc, oldFont);
    const RECT box{x, y, x + extent.cx, y + extent.cy};
    InvalidateRect(m_window, &box, FALSE);
}

void WinBoard::announceChange()
{
    // The children and the summary are read anew; a reader that listens refreshes them.
    NotifyWinEvent(EVENT_OBJECT_REORDER, m_window, OBJID_CLIENT, CHILDID_SELF);
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, m_window, OBJID_CLIENT, CHILDID_SELF);
}

void WinBoard::paint()
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_window, &ps);
    if (m_canvas) {
        BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
               ps.rcPaint.bottom - ps.rcPaint.top, m_canvas, ps.rcPaint.left, ps.rcPaint.top,
               SRCCOPY);
    } else {
        FillRect(dc, &ps.rcPaint, GetSysColorBrush(COLOR_WINDOW));
    }
    EndPaint(m_window, &ps);
}

LRESULT WinBoard::onMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        paint();
        return 0;
    case WM_ERASEBKGND:
        return 1; // WM_PAINT covers every pixel
    case WM_GETOBJECT:
        if (LONG(lParam) == OBJID_CLIENT) {
            if (!m_accessible)
                m_accessible = new BoardAccessible(this);
            return ScreenReaderLibraries::instance().resultFromObject(__uuidof(IAccessible), wParam,
                                                                      m_accessible);
        }
        break;
    case WM_NCDESTROY: {
        HWND window = m_window;
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        m_window = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    }
    return DefWindowProcW(m_window, message, wParam, lParam);
}
