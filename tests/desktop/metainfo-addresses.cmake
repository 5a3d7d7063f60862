# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A software centre shows the metainfo's addresses as the program's own: its home page,
# where to report bugs, whom to write to. Every address there must be one the project
# holds, and it holds none yet.
#   cmake -DMETAINFO=... -P metainfo-addresses.cmake
cmake_minimum_required(VERSION 3.25)
# The project's own addresses, once it has any.
set(held)

file(READ ${METAINFO} text)
# Comments are the developers' notes; no software centre shows them.
string(REGEX REPLACE "<!--([^-]|-[^-])*-->" "" text "${text}")
# Whatever an <url> or <update_contact> holds is an address, with or without a scheme;
# beyond them, anything with a scheme and any mail address, wherever it stands.
string(REGEX MATCHALL "<(url|update_contact)[ >][^<]*<" elements "${text}")
string(REGEX MATCHALL "[A-Za-z][A-Za-z0-9+.-]*://[^ \t\r\n<>\"']+" urls "${text}")
string(REGEX MATCHALL "[A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+" mails "${text}")
set(named ${urls} ${mails})
foreach(element IN LISTS elements)
    string(REGEX REPLACE "^[^>]*>([^<]*)<$" "\\1" value "${element}")
    string(STRIP "${value}" value)
    if(NOT value STREQUAL "")
        list(APPEND named "${value}")
    endif()
endforeach()
list(REMOVE_DUPLICATES named)
if(held)
    list(REMOVE_ITEM named ${held})
endif()
if(named)
    list(JOIN named ", " listed)
    message(FATAL_ERROR "${METAINFO} names addresses the project does not hold: ${listed}")
endif()
message(STATUS "the metainfo names no address the project does not hold")
