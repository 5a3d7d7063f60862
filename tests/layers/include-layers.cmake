# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Every #include "folder/header.h" in src/ and bench/ against the layers below: a folder
# may include its own headers, those of the folders it names and all that those see; and
# the folders without Qt include none of its headers.
# cmake -DSOURCE_DIR=... -P include-layers.cmake
cmake_minimum_required(VERSION 3.25)
set(layers
    "chain:"
    "commands:chain"
    "board:commands"
    "layout:"
    "glue:commands"
    "controls:board"
    "screenreader:controls,commands"
    "udraw:screenreader,layout,glue"
    "app:udraw"
    "windows:board,layout,glue"
    "web:board,layout,glue"
    # The odds know the rules of the rows, nothing of a chain on a board or a window.
    "odds:"
    "oddstool:odds,chain"
    # The odds page reads its form as the tool's options and answers in the tool's reports.
    "oddspage:oddstool"
    "bench:app,oddstool,layout")
# Qt is the toolkit of the Qt window and of the odds tool's chart alone: these folders
# include none of it, the files named after one's colon aside.
set(qt_free chain commands board layout glue odds windows web oddspage
    "oddstool:drawnplot,oddsplot")

set(folders)
foreach(layer ${layers})
    string(REPLACE ":" ";" parts "${layer}")
    list(GET parts 0 folder)
    list(LENGTH parts count)
    set(direct_${folder})
    if(count GREATER 1)
        list(GET parts 1 below)
        string(REPLACE "," ";" direct_${folder} "${below}")
    endif()
    # Listed lowest first, so what a folder names is already complete.
    set(sees_${folder} ${folder})
    foreach(lower ${direct_${folder}})
        if(NOT DEFINED sees_${lower})
            message(FATAL_ERROR "${folder} names ${lower}, which is not listed below it")
        endif()
        list(APPEND sees_${folder} ${sees_${lower}})
    endforeach()
    list(REMOVE_DUPLICATES sees_${folder})
    list(APPEND folders ${folder})
endforeach()

foreach(entry ${qt_free})
    string(REPLACE ":" ";" parts "${entry}")
    list(GET parts 0 folder)
    set(qt_files_${folder})
    list(LENGTH parts count)
    if(count GREATER 1)
        list(GET parts 1 files)
        string(REPLACE "," ";" qt_files_${folder} "${files}")
    endif()
    list(APPEND qt_free_folders ${folder})
endforeach()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp
     ${SOURCE_DIR}/bench/*.h ${SOURCE_DIR}/bench/*.cpp)
set(faults 0)
foreach(source ${sources})
    if(source MATCHES "^src/([^/]+)/")
        set(folder ${CMAKE_MATCH_1})
    else()
        set(folder bench)
    endif()
    if(NOT folder IN_LIST folders)
        message(SEND_ERROR "${source}: ${folder} has no place among the layers")
        math(EXPR faults "${faults} + 1")
        continue()
    endif()
    get_filename_component(stem ${source} NAME_WE)
    if(folder IN_LIST qt_free_folders AND NOT stem IN_LIST qt_files_${folder})
        file(STRINGS ${SOURCE_DIR}/${source} qt REGEX "^[ \t]*#[ \t]*include[ \t]*<Q")
        if(qt)
            message(SEND_ERROR "${source}: ${folder} includes Qt: ${qt}")
            math(EXPR faults "${faults} + 1")
        endif()
    endif()
    file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${includes})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
        if(NOT header MATCHES "/")
            continue() # the folder's own, or made by the build for it
        endif()
        string(REGEX REPLACE "/.*" "" included "${header}")
        if(NOT included IN_LIST sees_${folder})
            message(SEND_ERROR "${source}: ${folder} includes \"${header}\", above it or beside it")
            math(EXPR faults "${faults} + 1")
        endif()
    endforeach()
endforeach()
if(faults GREATER 0)
    message(FATAL_ERROR "${faults} includes break the layers")
endif()
