# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The README quotes make's own line for `make run` without a display, with the line of
# the Makefile that make names: the line of the run recipe's command.
#   cmake -DREADME=... -DMAKEFILE=... -P readme-make-line.cmake
file(READ ${MAKEFILE} makefile)
string(FIND "${makefile}" "\nrun:" at)
if(at EQUAL -1)
    message(FATAL_ERROR "the Makefile has no run target")
endif()
string(SUBSTRING "${makefile}" 0 ${at} before)
string(REGEX MATCHALL "\n" newlines "${before}")
list(LENGTH newlines above)
# `run:` is on line above + 2, its command on the next.
math(EXPR recipe "${above} + 3")
file(READ ${README} readme)
if(NOT readme MATCHES "make: \\*\\*\\* \\[Makefile:([0-9]+): run\\] Error 1")
    message(FATAL_ERROR "the README quotes no make line for make run")
endif()
if(NOT CMAKE_MATCH_1 EQUAL recipe)
    message(FATAL_ERROR "the README quotes Makefile:${CMAKE_MATCH_1}, make names Makefile:${recipe}")
endif()
