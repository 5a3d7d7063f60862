# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The changelog's first line, "tolvane (VERSION) ...", names the project's version:
# cmake -DCHANGELOG=... -DVERSION=... -P changelog-version.cmake
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${CHANGELOG} first LIMIT_COUNT 1)
if(NOT first MATCHES "^tolvane \\(([^)]+)\\) ")
    message(FATAL_ERROR "${CHANGELOG} does not start with an entry: ${first}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    message(FATAL_ERROR "${CHANGELOG} starts at ${CMAKE_MATCH_1}, the project is at ${VERSION}")
endif()
message(STATUS "the changelog starts at ${VERSION}")
