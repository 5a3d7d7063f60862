// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The odds page's worker: the engine's module runs here, so that a long table, a deal or
// a run of shuffles never holds up the page. Follows the module's own script.
"use strict";

let oddsEngine = null;
let toldDone = -1;

// Called by the module as the work goes on; the page hears a step of a half per cent.
function oddsProgress(done) {
    if (done - toldDone >= 0.005 || done >= 1) {
        toldDone = done;
        postMessage({ progress: done });
    }
}

createOddsEngine().then((module) => {
    oddsEngine = module;
    postMessage({ limits: JSON.parse(module.UTF8ToString(module._oddsLimits())) });
});

onmessage = (event) => {
    toldDone = -1;
    const answer = oddsEngine.ccall("oddsAnswer", "string", ["string"], [event.data.fields]);
    postMessage({ answer });
};
