// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>

// The table's stream, watched for the first write that fails and why: a table nobody
// receives is a failure, a full disk or a closed pipe whose SIGPIPE is ignored.
class OutputWatch
{
public:
    explicit OutputWatch(std::ostream &out);

    // Remembers why the stream first failed, if it has: ToolExit::writeError() just after
    // the write.
    void note();
    bool failed();
    // Flushes the stream: ToolExit::Success, or OutputFailed with its line said on `err`.
    int finish(std::ostream &err);

private:
    std::ostream &m_out;
    int m_error = 0;
};
