# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the module and the scripts into the page's template: the module and the worker's
# script as text the page hands its worker, the chart's and the page's own scripts as they
# run.
foreach(name TEMPLATE ENGINE WORKER CHART SCRIPT)
    file(READ ${${name}} ${name}_TEXT)
endforeach()
# Inside a script element, only its end tag or a comment's start would cut it short.
foreach(name ENGINE WORKER CHART SCRIPT)
    string(TOLOWER "${${name}_TEXT}" lower)
    if(lower MATCHES "</script|<!--|<script")
        message(FATAL_ERROR "${${name}} holds text that would end its script element")
    endif()
endforeach()
set(text "${TEMPLATE_TEXT}")
string(REPLACE "@ODDS_ENGINE@" "${ENGINE_TEXT}" text "${text}")
string(REPLACE "@ODDS_WORKER@" "${WORKER_TEXT}" text "${text}")
string(REPLACE "@ODDS_CHART@" "${CHART_TEXT}" text "${text}")
string(REPLACE "@ODDS_SCRIPT@" "${SCRIPT_TEXT}" text "${text}")
file(WRITE ${OUTPUT} "${text}")
