// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

// The window as it is stored, in pixels at 96 per inch: every face places its window and
// controls by this, and the Qt window's Designer file is held to it by a test.
namespace WindowLayout {

struct Place
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Place &, const Place &) = default;
};

// One control, in the window's client pixels. A font height of 0 takes the window's; a
// tab order of -1 takes no focus.
struct Control
{
    std::string_view name;
    Place place;
    std::string_view text; // UTF-8; the radio group's title, the board's none
    int fontHeight;
    int tabOrder;
    bool shownAtStart;
};

inline constexpr std::string_view Caption = "Tolvane  nach Quendler  (vom Tolvane-Team)";
// The window's outer place and size on the screen, never scaled.
inline constexpr Place Window{212, 141, 685, 579};
inline constexpr std::string_view FontFamily = "MS Sans Serif";
inline constexpr int WindowFontHeight = 10;

// In tab order where they take the focus; the label sizes itself to its text from its
// top-left corner.
inline constexpr std::array<Control, 6> Controls{{
    {"DrawGrid1", {43, 13, 384, 508}, "", 0, -1, true},
    {"B_Tolvane", {457, 39, 195, 33}, "Tolvane erzeugen", 16, 0, true},
    {"BitBtn2", {497, 327, 118, 33}, "OK", 16, 1, false},
    {"Label1", {455, 293, 201, 24}, "Letzten Würfel löschen?", 19, -1, false},
    {"B_walk", {496, 215, 118, 33}, "walk", 16, 2, false},
    {"RadioGroup1", {470, 98, 170, 85}, "Augenzahl 1. Würfel", 16, 3, false},
}};

// The radio group's face `index` (0 to 5) in the group's own pixels: three columns of
// two, filled top to bottom, as the Linux group lays them.
constexpr Place radioItem(int index)
{
    return {11 + (index / 2) * 50, 27 + (index % 2) * 25, 48, 20};
}

// The control of that name; every name the window uses is there.
const Control &control(std::string_view name);

} // namespace WindowLayout
