# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The engine's tests in the Windows and web builds, and the odds tool's in the Windows
# build, with GoogleTest built for the target from Debian's source (the googletest
# package): no package holds it built for either. The Linux build runs them, under Wine
# and node.
if(NOT BUILD_TESTING)
    return()
endif()
set(TOLVANE_GTEST_SOURCE /usr/src/googletest/googletest
    CACHE PATH "GoogleTest's source, built for a cross build's tests")
if(NOT EXISTS ${TOLVANE_GTEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "No GoogleTest source in ${TOLVANE_GTEST_SOURCE}: apt-get install googletest")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
if(EMSCRIPTEN)
    # The tests run on one thread there: the page is built without -pthread.
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
endif()
add_subdirectory(${TOLVANE_GTEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# Not our code: its warnings are its own.
foreach(target gtest gtest_main)
    set_target_properties(${target} PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
    target_compile_options(${target} PRIVATE -w)
    if(EMSCRIPTEN)
        target_compile_options(${target} PRIVATE -fexceptions)
    endif()
endforeach()
include(GoogleTest)
add_subdirectory(tests/support)
add_subdirectory(tests/odds)
if(WIN32)
    add_subdirectory(tests/oddstool)
endif()
