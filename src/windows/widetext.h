// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// The core's UTF-8 as Windows takes its text.
std::wstring wide(std::string_view utf8);
