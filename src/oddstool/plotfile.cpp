// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "plotfile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

QString kindOf(fs::file_type type)
{
    switch (type) {
    case fs::file_type::directory:
        return QStringLiteral("a folder");
    case fs::file_type::block:
    case fs::file_type::character:
        return QStringLiteral("a device");
    case fs::file_type::fifo:
        return QStringLiteral("a fifo");
    case fs::file_type::socket:
        return QStringLiteral("a socket");
    default:
        return QStringLiteral("something");
    }
}

// Why a plot may not go to `path`; empty when the name is new or names a regular file.
QString refusal(const QString &path)
{
    const fs::path name(QFile::encodeName(path).toStdString());
    std::error_code error;
    if (fs::symlink_status(name, error).type() == fs::file_type::not_found)
        return {};
    const fs::file_status target = fs::status(name, error);
    if (target.type() == fs::file_type::regular)
        return {};
    if (target.type() == fs::file_type::not_found)
        return QStringLiteral("a link to a file that does not exist");
    if (error)
        return QString::fromStdString(error.message());
    return kindOf(target.type()) + QStringLiteral(", not a regular file");
}

// What the failed call left in errno, or what Qt says.
QString reason(int error, const QSaveFile &file)
{
    return error ? QString::fromLocal8Bit(std::strerror(error)) : file.errorString();
}

} // namespace

bool PlotFile::open(const QString &path, QString *error)
{
    *error = refusal(path);
    if (!error->isEmpty())
        return false;
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        *error = m_file.errorString();
        return false;
    }
    return true;
}

bool PlotFile::write(const QByteArray &bytes, QString *error)
{
    errno = 0;
    // fsync reports what a file system only finds out when the data goes to the disk.
    const bool written
        = m_file.write(bytes) == bytes.size() && m_file.flush() && ::fsync(m_file.handle()) == 0;
    if (!written) {
        *error = reason(errno, m_file);
        m_file.cancelWriting();
        m_file.commit(); // a cancelled file is removed, the old one kept
        return false;
    }
    if (!m_file.commit()) {
        *error = m_file.errorString();
        return false;
    }
    return true;
}
