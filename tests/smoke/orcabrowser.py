# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A page heard through Orca in a real Chromium: the browser, the keys, and what Orca must
say after them. Used by orca_page.py and orca_odds_page.py."""
import os
import re
import subprocess
import time

from orcasession import MODES, fail, start

BUTTON = r"(push )?button\."  # Orca 43 says "push button", Orca 48 "button"
KEY_ECHOES = ("tab", "left shift")


# The Orca that the keys go through, and how many key events it must have answered.
_heard = {"speech": None, "keys": 0}


def listen(speech):
    """From now on each key waits for Orca to pass it on, as a user waits to hear it: a
    modifier still held in Orca's hands would join the next key."""
    _heard.update(speech=speech, keys=len(speech.answers))


def keys(*names):
    if names:
        subprocess.run(["xdotool", "key", "--delay", "150", *names], check=True, timeout=20)
        if _heard["speech"]:
            _heard["keys"] += sum(2 * (name.count("+") + 1) for name in names)
            _heard["speech"].wait_answered(_heard["keys"])


def step(speech, names, pattern, what, once=None, stale=None, seconds=15):
    """Keys, then the line Orca must say; `once` must be said exactly once from the keys
    on, and `stale` not at all."""
    since, pressed = len(speech.lines), time.time()
    keys(*names)
    match, _ = speech.wait_for(pattern, since, what, seconds=seconds)
    heard = time.time() - pressed
    said = speech.lines[since:]
    if once or stale:
        said = speech.lines[since:speech.caught_up(keys, speech.title, what)]
    if once and len([line for line in said if re.fullmatch(once, line)]) != 1:
        fail("Orca did not say %s once: %s" % (what, said))
    if stale and any(re.search(stale, line) for line in said):
        fail("after %s Orca said what is no longer true: %s" % (what, said))
    print("ok: %s, %.1f s after the keys: %s" % (what, heard, said))
    return match


def told(speech, names, words, what, stale=None, seconds=15):
    """A command's outcome: spoken once, and on the braille line in the same words."""
    braille = len(speech.braille)
    match = step(speech, names, words, what, once=words, stale=stale, seconds=seconds)
    speech.wait_for(r"\s*" + re.escape(match.group(0)) + ".*", braille, what + " on the braille line",
                    kept=speech.braille)
    return match


def tab_to(speech, pattern, what, backwards=False, most=30):
    """Tab, or Shift+Tab, until Orca says `pattern` of the control reached. Each Tab waits
    until Orca has said all it says of the focus, the mode it turned to among it."""
    first = len(speech.lines)
    for _ in range(most):
        since = len(speech.lines)
        keys("shift+Tab" if backwards else "Tab")
        # What Orca says of the control Tab reached, beside its echo of the keys.
        spoken = r"(?!(%s)$).+" % "|".join(KEY_ECHOES + MODES)
        _, control = speech.wait_for(spoken, since, "the control after a Tab")
        speech.wait_handled(control, "the focus after a Tab")
        if any(re.fullmatch(pattern, said) for said in speech.lines[since:]):
            return
    fail("Tab never reached %s: %s" % (what, speech.lines[first:]))


def mode(speech):
    """Orca's mode, as it last told it."""
    said = [line for line in speech.lines if line in MODES]
    return said[-1] if said else "Browse mode"


def focus_mode(speech):
    """Focus mode, where keys reach the page: Orca 48 leaves Tab into a spin button in
    browse mode, where digits are its own keys, and Orca 43 may tell the mode it turned to
    after the focus. So the mode is read once Orca has said all it had to, and Orca+A
    turns it, answering with the mode it turned to."""
    since = len(speech.lines)
    for _ in range(2):
        speech.caught_up(keys, speech.title, "a focus")
        if mode(speech) == "Focus mode":
            return
        asked = len(speech.lines)
        keys("Insert+a")
        speech.wait_for("|".join(MODES), asked, "the mode Orca+A turned to")
    fail("Orca+A did not turn to focus mode: %s" % speech.lines[since:])


def accessible(name, roles):
    """The browser's accessible of `name` and one of `roles`, as a screen reader reads it."""
    import pyatspi  # only once the script's own session bus is set
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and (app.name or "").lower().startswith("chromium"):
            found = pyatspi.findDescendant(
                app, lambda a: a is not None and a.name == name and a.getRole() in roles)
            if found is not None:
                return found
    return None


def wait_page(read, want, what, seconds=15, said=lambda: []):
    """Until read() gives `want`, read back from the page; at the bound, what it gave, and
    what Orca `said` meanwhile."""
    end = time.time() + seconds
    while True:
        got = read()
        if got == want:
            return
        if time.time() > end:
            fail("the page did not show %s (%r) in %d s: %r; Orca said %s"
                 % (what, want, seconds, got, said()))
        time.sleep(0.05)


def field_text(name):
    import pyatspi
    field = accessible(name, (pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_ENTRY))
    return None if field is None else field.queryText().getText(0, -1)


def typed(speech, name, text):
    """`text` in place of the focused field `name`'s, in focus mode, and in the field."""
    focus_mode(speech)
    since = len(speech.lines)
    keys("ctrl+a", *list(text) if text else ["BackSpace"])
    wait_page(lambda: field_text(name), text, "%r typed in %s" % (text, name),
              said=lambda: speech.lines[since - 14:])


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
