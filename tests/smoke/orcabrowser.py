# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A page heard through Orca in a real Chromium: the browser, the keys, and what Orca must
say after them. Used by orca_page.py and orca_odds_page.py."""
import os
import re
import subprocess
import time

from orcasession import fail, start

SETTLE = 1.0  # seconds in which a repeat or a stale outcome would follow
BUTTON = r"(push )?button\."  # Orca 43 says "push button", Orca 48 "button"


def keys(*names):
    if names:
        subprocess.run(["xdotool", "key", "--delay", "150", *names], check=True, timeout=20)


def step(speech, names, pattern, what, once=None, stale=None, seconds=15):
    """Keys, then the line Orca must say; `once` must be said exactly once from the keys
    on, and `stale` not at all."""
    since = len(speech.lines)
    keys(*names)
    match, _ = speech.wait_for(pattern, since, what, seconds=seconds)
    time.sleep(SETTLE)
    speech.poll()
    said = speech.lines[since:]
    if once and len([line for line in said if re.fullmatch(once, line)]) != 1:
        fail("Orca did not say %s once: %s" % (what, said))
    if stale and any(re.search(stale, line) for line in said):
        fail("after %s Orca said what is no longer true: %s" % (what, said))
    print("ok: %s: %s" % (what, said))
    return match


def told(speech, names, words, what, stale=None, seconds=15):
    """A command's outcome: spoken once, and on the braille line in the same words."""
    braille = len(speech.braille)
    match = step(speech, names, words, what, once=words, stale=stale, seconds=seconds)
    speech.wait_for(r"\s*" + re.escape(match.group(0)) + ".*", braille, what + " on the braille line",
                    kept=speech.braille)
    return match


def chromium(home, env, page, size):
    """Chromium showing `page` from disk, its window `size` ("800,650") at the top left."""
    command = ["/usr/bin/chromium", "--force-renderer-accessibility", "--no-first-run",
               "--disable-background-networking", "--disable-component-update",
               "--disable-sync", "--disable-gpu", "--user-data-dir=" + os.path.join(home, "chromium"),
               "--window-position=0,0", "--window-size=" + size, "file://" + page]
    if os.geteuid() == 0:
        # Chromium will not start as root without it; --test-type keeps its warning bar
        # out of the page's tab order.
        command[1:1] = ["--no-sandbox", "--test-type"]
    return start(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
