// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <array>
#include <string>

class BoardAccessible;

// The board on Windows: an 11 x 15 raster of 30-pixel cells with no grid lines, inert,
// used only as a drawing surface. What is painted is kept in a picture, so the dice
// survive covering and minimising, and beside it a record of what each cell shows for
// screen readers.
class WinBoard
{
public:
    static constexpr int CellSize = 30;
    static constexpr int Columns = 11;
    static constexpr int Rows = 15;

    // What a cell shows: filled or not, in which colour, and the text written on it.
    struct CellShow
    {
        bool filled = false;
        COLORREF colour = 0;
        std::wstring text;
    };

    static void registerClass(HINSTANCE instance);
    // The board as a child of `parent` with the given frame rectangle, disabled.
    WinBoard(HWND parent, HINSTANCE instance, const RECT &frame, int id);
    ~WinBoard();
    WinBoard(const WinBoard &) = delete;
    WinBoard &operator=(const WinBoard &) = delete;

    HWND handle() const { return m_window; }

    // Cell (column, row) in client pixels, right and bottom exclusive.
    static RECT cellRect(int column, int row);
    void fillRect(const RECT &rect, COLORREF colour);
    // Text with its top-left corner at `at`, unclipped, on an opaque box of `background`.
    void textOut(POINT at, const std::wstring &text, int pointSize, COLORREF colour,
                 COLORREF background);
    CellShow cellShow(int column, int row) const;
    // Tells screen readers once that the board's dice have changed.
    void announceChange();

private:
    template<class T>
    friend LRESULT CALLBACK objectWindowProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void paint();
    HDC canvas();
    static int recordIndex(int column, int row);

    HWND m_window = nullptr;
    HDC m_canvas = nullptr;
    HBITMAP m_picture = nullptr;
    HGDIOBJ m_oldPicture = nullptr;
    HFONT m_faceFont = nullptr;
    int m_faceFontHeight = 0;
    std::array<CellShow, Columns * Rows> m_record;
    BoardAccessible *m_accessible = nullptr;
};
