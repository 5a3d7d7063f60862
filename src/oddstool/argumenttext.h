// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

// An argument read as UTF-8 text: each byte that begins no whole, shortest, valid sequence
// becomes U+FFFD on its own, and reading goes on at the next byte. The tool reads its
// options' names and values so (a plot's file name aside) and says them back so.
namespace ArgumentText {

// How many bytes the character at `at` takes: 1 to 4, or 0 where none begins there.
std::size_t sequenceLength(const std::string &bytes, std::size_t at);

std::string asText(const std::string &bytes);

} // namespace ArgumentText
