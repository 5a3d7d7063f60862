// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "outputwatch.h"

#include "toolexit.h"

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>

OutputWatch::OutputWatch(std::ostream &out)
    : m_out(out)
{ }

void OutputWatch::note()
{
    if (!m_out.good() && m_error == 0) {
        const int error = ToolExit::writeError();
        m_error = error ? error : -1;
    }
}

bool OutputWatch::failed()
{
    note();
    return m_error != 0;
}

int OutputWatch::finish(std::ostream &err)
{
    // A write may have failed already, with its errno still standing.
    note();
    if (m_error == 0) {
        errno = 0;
        m_out.flush();
        note();
    }
    if (m_out.good())
        return ToolExit::Success;
    const int error = m_error > 0 ? m_error : 0;
    err << "tolvane-odds: cannot write the output"
        << (error ? std::string(": ") + std::strerror(error) : std::string()) << '\n';
    return ToolExit::OutputFailed;
}
