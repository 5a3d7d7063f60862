// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/boardcanvas.h"
#include "board/boardrecord.h"

#include <windows.h>

#include <string>

class BoardAccessible;

// The board on Windows: an 11 x 15 raster of 30-pixel cells with no grid lines, inert,
// used only as a drawing surface. What is painted is kept in a picture, so the dice
// survive covering and minimising; the record of what each cell shows is the window's,
// carried here for screen readers.
class WinBoard : public BoardCanvas
{
public:
    static constexpr int CellSize = BoardRecord::CellSize;
    static constexpr int Columns = BoardColumns;
    static constexpr int Rows = BoardRows;

    static void registerClass(HINSTANCE instance);
    // The board as a child of `parent` with the given frame rectangle, disabled.
    WinBoard(HWND parent, HINSTANCE instance, const RECT &frame, int id);
    ~WinBoard() override;
    WinBoard(const WinBoard &) = delete;
    WinBoard &operator=(const WinBoard &) = delete;

    HWND handle() const { return m_window; }

    // Cell (column, row) in client pixels, right and bottom exclusive.
    static RECT cellRect(int column, int row);
    void fillRect(int left, int top, int width, int height, unsigned rgb) override;
    void textOut(int x, int y, const std::string &text, int pointSize, unsigned rgb,
                 unsigned background) override;
    const BoardRecord *record() const { return m_record; }
    void setRecord(const BoardRecord *record) { m_record = record; }
    // Tells screen readers once that the board's dice have changed.
    void announceChange();

private:
    template<class T>
    friend LRESULT CALLBACK objectWindowProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void paint();
    HDC canvas();

    HWND m_window = nullptr;
    HDC m_canvas = nullptr;
    HBITMAP m_picture = nullptr;
    HGDIOBJ m_oldPicture = nullptr;
    HFONT m_faceFont = nullptr;
    int m_faceFontHeight = 0;
    const BoardRecord *m_record = nullptr;
    BoardAccessible *m_accessible = nullptr;
};
