// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

// Where a plot goes: a new file, or a regular file replaced whole, through a symbolic link
// if the name is one (the link stays, the file it names gets the plot). A device, a fifo,
// a folder or a link to nothing is refused. The file is opened before the work starts, so
// a path that cannot be written fails at once; the old file stays until the plot is
// complete on the disk.
class PlotFile
{
public:
    bool open(const QString &path, QString *error);
    // Writes the bytes to a new file beside the old one, and only once they are all on the
    // disk puts it in the old one's place; on failure nothing is left behind.
    bool write(const QByteArray &bytes, QString *error);

private:
    QSaveFile m_file;
};
