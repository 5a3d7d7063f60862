// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Where a plot goes: a new file, or a regular file replaced whole, through a symbolic link
// if the name is one (the link stays, the file it names gets the plot). A device, a fifo,
// a folder or a link to nothing is refused. open() finds out before the work starts
// whether the file can be written, and leaves no name behind however the program ends;
// the old file stays until the plot is complete on the disk.
class PlotFile
{
public:
    PlotFile() = default;
    ~PlotFile();
    PlotFile(const PlotFile &) = delete;
    PlotFile &operator=(const PlotFile &) = delete;

    // --plot's lines in --help: the kinds of plot this build draws and the names it takes.
    static const char *help();

    bool open(const std::string &path, std::string *error);
    // Draws the plot and writes it to a new file beside the old one, and only once it is
    // all on the disk puts it in the old one's place; on failure nothing is left behind.
    // No signal ends the program from the drawing to then, so none leaves that file.
    bool write(const std::function<std::string()> &draw, std::string *error);

private:
    bool writeHeld(const std::string &bytes, std::string *error);
    bool makeNamed(std::string *error);
    bool putInPlace(std::string *error);

    std::string m_target; // the file the name leads to, through its links
    // The new plot's file, unnamed where the file system can: a descriptor, or on Windows
    // a handle; -1 for none.
    std::intptr_t m_file = -1;
    std::string m_named; // its name beside the target, once it has one
};
