// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Looks at the running Windows program from outside, as a test under Wine needs it:
//   tolvaneprobe layout      the window and every control: place, size, text, state, focus
//   tolvaneprobe msaa        the board as an MSAA client reads it
//   tolvaneprobe faces FILE  dice of every face drawn by GDI alone, as a PPM reference
//   tolvaneprobe cover|minimise|maximise|restore|close, resize WIDTH HEIGHT
// Everything it prints is UTF-8, one item a line.
#include "layout/windowlayout.h"

#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string utf8(const wchar_t *text, int length = -1)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    if (length < 0 && !out.empty())
        out.pop_back(); // the terminating zero
    return out;
}

HWND findWindow()
{
    for (int tries = 0; tries < 100; ++tries) {
        if (HWND window = FindWindowW(L"TTolvane", nullptr))
            return window;
        Sleep(50);
    }
    std::fprintf(stderr, "tolvaneprobe: no Tolvane window\n");
    std::exit(2);
}

std::string textOf(HWND window)
{
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return utf8(text);
}

int layout()
{
    HWND window = findWindow();
    RECT outer;
    GetWindowRect(window, &outer);
    std::printf("window %ld %ld %ld %ld %s\n", outer.left, outer.top, outer.right - outer.left,
                outer.bottom - outer.top, textOf(window).c_str());
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    RECT client;
    GetClientRect(window, &client);
    std::printf("client %ld %ld %ld %ld\n", origin.x, origin.y, client.right, client.bottom);
    const LONG_PTR frame = GetWindowLongPtrW(window, GWL_STYLE);
    std::printf("scrollbars %d %d\n", (frame & WS_HSCROLL) ? 1 : 0, (frame & WS_VSCROLL) ? 1 : 0);
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread);
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r;
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT *>(&r), 2);
        wchar_t type[64] = {};
        GetClassNameW(child, type, 64);
        const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
        const bool checked = SendMessageW(child, BM_GETCHECK, 0, 0) == BST_CHECKED;
        std::printf("control %d %s visible=%d tabstop=%d checked=%d focus=%d %ld %ld %ld %ld %s\n",
                    GetDlgCtrlID(child), utf8(type).c_str(), (style & WS_VISIBLE) ? 1 : 0,
                    (style & WS_TABSTOP) ? 1 : 0, checked ? 1 : 0, child == thread.hwndFocus,
                    r.left, r.top, r.right - r.left, r.bottom - r.top, textOf(child).c_str());
    }
    return 0;
}

std::string bstrText(HRESULT result, BSTR text)
{
    if (FAILED(result))
        return "(failed 0x" + std::to_string(static_cast<unsigned long>(result)) + ")";
    std::string out = text ? utf8(text, int(SysStringLen(text))) : "";
    SysFreeString(text);
    return out;
}

VARIANT childId(long id)
{
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

// What an MSAA client reads of child `id` (CHILDID_SELF: the object itself).
std::pair<std::string, std::string> nameAndDescription(IAccessible *accessible, long id)
{
    BSTR name = nullptr, description = nullptr;
    const HRESULT named = accessible->get_accName(childId(id), &name);
    const HRESULT described = accessible->get_accDescription(childId(id), &description);
    return {bstrText(named, name), bstrText(described, description)};
}

int msaa()
{
    HWND board = GetDlgItem(findWindow(), 100);
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return 3;
    IAccessible *accessible = nullptr;
    const HRESULT found = AccessibleObjectFromWindow(
        board, DWORD(OBJID_CLIENT), __uuidof(IAccessible), reinterpret_cast<void **>(&accessible));
    if (FAILED(found)) {
        std::fprintf(stderr, "tolvaneprobe: the board has no accessible object (0x%08lx)\n",
                     static_cast<unsigned long>(found));
        return 1;
    }
    long count = 0;
    accessible->get_accChildCount(&count);
    for (long id = 0; id <= count; ++id) {
        const VARIANT child = childId(id);
        const auto [n, d] = nameAndDescription(accessible, id);
        VARIANT role;
        VariantInit(&role);
        accessible->get_accRole(child, &role);
        std::printf("%s %ld role=%ld name=%s description=%s\n", id == 0 ? "board" : "child", id,
                    role.vt == VT_I4 ? role.lVal : -1L, n.c_str(), d.c_str());
    }
    accessible->Release();
    CoUninitialize();
    return 0;
}

// The push buttons as MSAA clients read them: "button ID name=... description=...".
int buttons()
{
    HWND window = findWindow();
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return 3;
    for (int id : {101, 102, 103}) {
        IAccessible *accessible = nullptr;
        if (FAILED(AccessibleObjectFromWindow(GetDlgItem(window, id), DWORD(OBJID_CLIENT),
                                              __uuidof(IAccessible),
                                              reinterpret_cast<void **>(&accessible))))
            return 1;
        const auto [n, d] = nameAndDescription(accessible, CHILDID_SELF);
        std::printf("button %d name=%s description=%s\n", id, n.c_str(), d.c_str());
        accessible->Release();
    }
    CoUninitialize();
    return 0;
}

// Cells of 30 pixels, yellow dice 1..6 in the top row and red ones below, drawn the way a
// die is written: filled, the face in black 14-point "MS Sans Serif" 10 pixels in and 3 down.
int faces(const char *file)
{
    constexpr int Cell = 30;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, 6 * Cell, -2 * Cell, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void *bits = nullptr;
    HBITMAP picture = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    SelectObject(dc, picture);
    const int height = MulDiv(14, GetDeviceCaps(screen, LOGPIXELSY), 72);
    HFONT font = CreateFontW(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
    SelectObject(dc, font);
    const COLORREF colours[] = {RGB(255, 255, 0), RGB(255, 0, 0)};
    for (int row = 0; row < 2; ++row) {
        for (int face = 1; face <= 6; ++face) {
            const RECT cell{(face - 1) * Cell, row * Cell, face * Cell, (row + 1) * Cell};
            HBRUSH brush = CreateSolidBrush(colours[row]);
            FillRect(dc, &cell, brush);
            DeleteObject(brush);
            SetBkColor(dc, colours[row]);
            SetTextColor(dc, RGB(0, 0, 0));
            const wchar_t digit = wchar_t(L'0' + face);
            TextOutW(dc, cell.left + 10, cell.top + 3, &digit, 1);
        }
    }
    GdiFlush();
    FILE *out = std::fopen(file, "wb");
    if (!out)
        return 1;
    std::fprintf(out, "P6\n%d %d\n255\n", 6 * Cell, 2 * Cell);
    const auto *pixels = static_cast<const unsigned char *>(bits);
    for (int i = 0; i < 6 * Cell * 2 * Cell; ++i) {
        const unsigned char rgb[3] = {pixels[4 * i + 2], pixels[4 * i + 1], pixels[4 * i]};
        std::fwrite(rgb, 1, 3, out);
    }
    std::fclose(out);
    return 0;
}

LRESULT CALLBACK plainWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(window, message, wParam, lParam);
}

void pump(DWORD milliseconds)
{
    const DWORD until = GetTickCount() + milliseconds;
    while (GetTickCount() < until) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        Sleep(10);
    }
}

// A window of our own over the whole Tolvane window for a moment, then gone again.
int cover()
{
    HWND target = findWindow();
    RECT r;
    GetWindowRect(target, &r);
    WNDCLASSW wc{};
    wc.lpfnWndProc = plainWindow;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = HBRUSH(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = L"TolvaneCover";
    RegisterClassW(&wc);
    HWND cover = CreateWindowExW(WS_EX_TOPMOST, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE,
                                 r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr,
                                 nullptr, wc.hInstance, nullptr);
    pump(700);
    DestroyWindow(cover);
    pump(300);
    return 0;
}

// The stored layout the window is placed by, which the test holds the window to:
// "caption TEXT", "window L T W H", then "NAME L T W H" for each control but the label.
int stored()
{
    const auto line = [](std::string_view name, const WindowLayout::Place &p) {
        std::printf("%.*s %d %d %d %d\n", int(name.size()), name.data(), p.left, p.top, p.width,
                    p.height);
    };
    std::printf("caption %.*s\n", int(WindowLayout::Caption.size()), WindowLayout::Caption.data());
    line("window", WindowLayout::Window);
    for (const WindowLayout::Control &control : WindowLayout::Controls)
        line(control.name, control.place);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "layout")
        return layout();
    if (command == "stored")
        return stored();
    if (command == "msaa")
        return msaa();
    if (command == "buttons")
        return buttons();
    if (command == "faces" && argc > 2)
        return faces(argv[2]);
    if (command == "cover")
        return cover();
    const struct
    {
        const char *name;
        int show;
    } shows[] = {{"minimise", SW_MINIMIZE}, {"maximise", SW_MAXIMIZE}, {"restore", SW_RESTORE}};
    for (const auto &[name, show] : shows) {
        if (command != name)
            continue;
        HWND window = findWindow();
        ShowWindow(window, show);
        if (show == SW_RESTORE)
            SetForegroundWindow(window);
        return 0;
    }
    if (command == "resize" && argc > 3) {
        SetWindowPos(findWindow(), nullptr, 0, 0, std::atoi(argv[2]), std::atoi(argv[3]),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    if (command == "close") {
        PostMessageW(findWindow(), WM_CLOSE, 0, 0);
        return 0;
    }
    std::fprintf(stderr,
                 "usage: tolvaneprobe layout|msaa|faces FILE|cover|minimise|maximise|"
                 "restore|close|resize W H\n");
    return 2;
}
