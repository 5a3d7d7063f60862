#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""tolvane.exe under Wine, driven with real keys and clicks and read from the screen's
pixels: wine_window.py TOLVANE_EXE PROBE_EXE WORKDIR. Runs inside scripts/with-wine."""
import os
import re
import subprocess
import sys
import time

EXE, PROBE, WORK = sys.argv[1:4]
BOARD = (45, 15)  # the board's client area in the window's client area
CELL = 30
YELLOW, RED, WHITE = (255, 255, 0), (255, 0, 0), (255, 255, 255)
faults = []
# What the last wait gave up on, until a check has looked at what it read.
gave_up = []


class Stopped(Exception):
    """A check failed on what a wait gave up on: the window's state is not known, and every
    step after would only wait out its own bound."""


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        faults.append(what)
        if gave_up:
            raise Stopped(gave_up[0])
    gave_up.clear()
    return ok


def run(*command, timeout=60):
    return subprocess.run(command, capture_output=True, text=True, timeout=timeout, check=False)


def probe(*args):
    result = run("wine", PROBE, *args)
    return result.stdout.splitlines()


def stored_layout():
    """The stored layout the window is placed by, which the Linux window's Designer file is
    held to as well: its caption, the window's place and each control's, client pixels
    (left, top, width, height)."""
    lines = probe("stored")
    caption = lines[0].split(" ", 1)[1]
    places = {}
    for line in lines[1:]:
        name, *numbers = line.split()
        places[name] = tuple(int(n) for n in numbers)
    return caption, places


CAPTION, STORED = None, {}
# The controls with a place of their own; the label sizes itself from its corner.
LAYOUT = {}


def die_position(n):
    """The zigzag, written out as a table per cycle of 18 dice."""
    m, k = (n - 1) % 18, (n - 1) // 18
    if m <= 7:
        return 2 + m, 2 + 4 * k
    if m == 8:
        return 10, 3 + 4 * k
    if m <= 16:
        return 18 - m, 4 + 4 * k
    return 1, 5 + 4 * k


def walk(faces, length):
    landings, d = [], 1
    while d < length:
        b = d + faces[d - 1]
        if b > length:
            break
        landings.append(b)
        d = b
    return landings


class Layout:
    def __init__(self):
        self.controls = {}
        names = {100: "DrawGrid1", 101: "B_Tolvane", 102: "BitBtn2", 103: "B_walk",
                 104: "RadioGroup1", 111: "Label1"}
        names.update({105 + i: "item%d" % (i + 1) for i in range(6)})
        for line in probe("layout"):
            word = line.split(" ")
            if word[0] == "window":
                self.window = tuple(map(int, word[1:5]))
                self.caption = " ".join(word[5:]) if len(word) > 5 else ""
                self.caption = line.split(" ", 5)[5]
            elif word[0] == "client":
                self.client = tuple(map(int, word[1:5]))
            elif word[0] == "scrollbars":
                self.scrollbars = tuple(map(int, word[1:3]))
            elif word[0] == "control":
                flags = dict(w.split("=") for w in word[3:7])
                self.controls[names.get(int(word[1]), word[1])] = {
                    "visible": flags["visible"] == "1", "tabstop": flags["tabstop"] == "1",
                    "checked": flags["checked"] == "1", "focus": flags["focus"] == "1",
                    "rect": tuple(map(int, word[7:11])), "text": line.split(" ", 11)[11]}

    def focus(self):
        return next((n for n, c in self.controls.items() if c["focus"]), None)

    def visible(self):
        return sorted(n for n, c in self.controls.items() if c["visible"])

    def centre(self, name):
        x, y, w, h = self.controls[name]["rect"]
        return self.client[0] + x + w // 2, self.client[1] + y + h // 2


class Screen:
    """The root window's pixels, read through a PPM."""

    def __init__(self):
        data = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], capture_output=True,
                              timeout=30, check=True).stdout
        self.width, self.height, self.pixels = read_ppm(data)

    def block(self, x, y, w, h):
        """The rectangle's pixels as RGB bytes, row after row."""
        rows = (self.pixels[3 * ((y + j) * self.width + x):3 * ((y + j) * self.width + x + w)]
                for j in range(h))
        return b"".join(rows)


def read_ppm(data):
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos + 1:pos + 1 + 3 * width * height]


class Board:
    def __init__(self, layout, references):
        self.layout = layout
        self.refs = references
        self.screen = Screen()

    def cell(self, column, row):
        x = self.layout.client[0] + BOARD[0] + CELL * column
        y = self.layout.client[1] + BOARD[1] + CELL * row
        return self.screen.block(x, y, CELL, CELL)

    def read(self, column, row):
        """('yellow'|'red', face), ('plain', colour) or ('?', None)."""
        pixels = self.cell(column, row)
        for (colour, face), ref in self.refs.items():
            if pixels == ref:
                return colour, face
        first = tuple(pixels[0:3])
        if pixels == bytes(first) * (CELL * CELL):
            return "plain", first
        return "?", None

    def die(self, n):
        return self.read(*die_position(n))


def references():
    path = os.path.join(WORK, "faces.ppm")
    probe("faces", run("winepath", "-w", path).stdout.strip())
    with open(path, "rb") as f:
        width, _, pixels = read_ppm(f.read())
    refs = {}
    for row, colour in enumerate(("yellow", "red")):
        for face in range(1, 7):
            refs[(colour, face)] = b"".join(
                pixels[3 * ((row * CELL + j) * width + (face - 1) * CELL):
                       3 * ((row * CELL + j) * width + face * CELL)] for j in range(CELL))
    return refs


# Keys and clicks return at once: each step then waits for what it is to show.
def key(*keys):
    run("xdotool", "key", "--delay", "60", *keys)


def click(x, y):
    run("xdotool", "mousemove", str(x), str(y), "click", "1")


# A bound only a fault reaches: a wait goes on as soon as what it waits for holds.
BOUND = 30.0


def until(what, read, ok, timeout=BOUND):
    """Reads again and again until ok(value) or the time is up; returns the last value,
    which the check after it looks at and tells."""
    deadline = time.monotonic() + timeout
    while True:
        value = read()
        if ok(value):
            return value
        if time.monotonic() > deadline:
            print("     waited %d s for %s" % (timeout, what), flush=True)
            gave_up[:] = [what]
            return value
        time.sleep(0.05)


def chain_faces(board):
    dice = [board.die(n) for n in range(1, 61)]
    return dice, [d[1] if d[0] in ("yellow", "red") else 0 for d in dice]


def main():
    global CAPTION, STORED, LAYOUT
    # Started first: Wine's first program starts its server, which keeps what it was given
    # open, so the probe's output is read only once the window is up.
    app = subprocess.Popen(["wine", EXE], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        shown = until("the window", lambda: run("xdotool", "search", "--name",
                                                "^Tolvane  nach Quendler").stdout,
                      lambda found: found.strip() != "", timeout=60)
        if not check(shown.strip() != "", "the window appears"):
            return 1
        CAPTION, STORED = stored_layout()
        LAYOUT = {n: p for n, p in STORED.items() if n not in ("window", "Label1")}
        # Its controls, and the focus that its activation puts on one.
        layout = until("the controls and the focus", Layout,
                       lambda l: hasattr(l, "client") and "B_Tolvane" in l.controls
                       and l.focus() is not None)
        refs = references()
        fresh(layout, refs)
        faces = first_chain(layout, refs)
        faces = keys_and_radio(layout, refs, faces)
        drops(layout, refs, faces)
        picture_kept(layout, refs)
        scroll_bars()
        probe("close")
        try:
            status = app.wait(timeout=20)
        except subprocess.TimeoutExpired:
            status = None
        check(status == 0, "closing the window ends the program with exit code 0 (%s)" % status)
    except Stopped as stop:
        print("stopped: nothing after it can rely on %s" % stop)
    finally:
        if app.poll() is None:
            app.kill()
            app.wait(timeout=10)
    print("%d faults" % len(faults))
    return 1 if faults else 0


def fresh(layout, refs):
    check(layout.caption == CAPTION, "caption %r" % layout.caption)
    check(layout.window == STORED["window"], "outer place and size %s" % (layout.window,))
    for name, want in LAYOUT.items():
        got = layout.controls[name]["rect"]
        check(all(abs(g - w) <= 1 for g, w in zip(got, want)),
              "%s at %s, the Linux window's %s" % (name, got, want))
    got, label_at = layout.controls["Label1"]["rect"], STORED["Label1"][:2]
    check(abs(got[0] - label_at[0]) <= 1 and abs(got[1] - label_at[1]) <= 1,
          "Label1 at %s, sized to its text" % (got[:2],))
    texts = {n: layout.controls[n]["text"] for n in ("B_Tolvane", "BitBtn2", "B_walk",
                                                     "RadioGroup1", "Label1")}
    check(texts == {"B_Tolvane": "Tolvane erzeugen", "BitBtn2": "OK", "B_walk": "walk",
                    "RadioGroup1": "Augenzahl 1. Würfel", "Label1": "Letzten Würfel löschen?"},
          "texts %s" % texts)
    check(layout.visible() == ["B_Tolvane", "DrawGrid1"], "fresh: only %s" % layout.visible())
    check(layout.focus() == "B_Tolvane", "the focus starts on B_Tolvane, not %s" % layout.focus())
    check(not any(layout.controls["item%d" % i]["checked"] for i in range(1, 7)),
          "no face is checked before the first chain")
    # Nothing tells that the first picture is on the screen but the picture itself.
    board = until("the empty board's first picture", lambda: Board(layout, refs),
                  lambda b: all(b.read(c, r) == ("plain", WHITE)
                                for c in range(11) for r in range(15)))
    background = board.read(0, 0)
    check(background == ("plain", WHITE), "the empty board shows the window colour: %s"
          % (background,))
    odd = [(c, r) for c in range(11) for r in range(15) if board.read(c, r) != background]
    check(not odd, "the empty board is plain" + (": not at %s" % odd[:5] if odd else ""))
    # Enter before the first chain clicks "Tolvane erzeugen": the hidden OK cannot drop.


def first_chain(layout, refs):
    key("Return")
    board = until("60 yellow dice", lambda: Board(layout, refs),
                  lambda b: all(b.die(n)[0] == "yellow" for n in range(1, 61)))
    dice, faces = chain_faces(board)
    not_yellow = [n for n in range(1, 61) if dice[n - 1][0] != "yellow"]
    check(not not_yellow, "Enter makes 60 yellow dice with faces"
          + (": not dice %s, die %d reads %s" % (not_yellow[:5], not_yellow[0],
                                                  dice[not_yellow[0] - 1]) if not_yellow else ""))
    cells = {die_position(n) for n in range(1, 61)}
    check(all(board.read(c, r) == ("plain", WHITE) for c in range(11) for r in range(15)
              if (c, r) not in cells), "no cell but the chain's is painted")
    after = Layout()
    check(after.visible() == sorted(["B_Tolvane", "BitBtn2", "B_walk", "DrawGrid1", "Label1",
                                     "RadioGroup1"] + ["item%d" % i for i in range(1, 7)]),
          "the first chain shows every control")
    checked = [i for i in range(1, 7) if after.controls["item%d" % i]["checked"]]
    check(checked == [faces[0]], "the radio group shows die 1's face %d: %s" % (faces[0], checked))
    told = buttons().get("B_Tolvane", ("", ""))[1]
    check(told == "60 neue Würfel, Würfel 1 zeigt %d" % faces[0],
          "the new chain's outcome is its button's description: %r" % told)
    return faces


def focus_after(keys, want):
    key(*keys)
    return until("the focus on " + want, lambda: Layout().focus(), lambda focus: focus == want)


def walk_told():
    """The walk button's MSAA description: the last walk's outcome, numbered, while true."""
    return buttons().get("B_walk", ("", ""))[1]


def walk_after(told):
    """Waits for a walk's outcome other than `told`: the walk has been done."""
    return until("the walk button to tell a walk", walk_told,
                 lambda now: now != told and re.match(r"\d+\. Weg: ", now) is not None)


def click_walk(layout, refs, faces, length):
    """A click on walk over `length` dice: once the button tells the walk done, its red dice
    are waited for. Returns the landings worked out from the faces, and those read red."""
    told = walk_told()
    click(*layout.centre("B_walk"))
    walk_after(told)
    want = walk(faces, length)
    board = until("the walk's red dice", lambda: Board(layout, refs),
                  lambda b: [n for n in range(1, length + 1) if b.die(n)[0] == "red"] == want)
    return want, [n for n in range(1, length + 1) if board.die(n)[0] == "red"]


def keys_and_radio(layout, refs, faces):
    face = faces[0]
    want = ["BitBtn2", "B_walk", "item%d" % face, "B_Tolvane"]
    order = [focus_after(["Tab"], w) for w in want]
    check(order == want, "Tab order %s" % order)
    want = ["item%d" % face, "B_walk", "BitBtn2", "B_Tolvane"]
    back = [focus_after(["shift+Tab"], w) for w in want]
    check(back == want, "Shift+Tab order %s" % back)
    # Tab, Tab: the focus on walk, and Enter walks.
    key("Tab", "Tab", "Return")
    want = walk(faces, 60)
    board = until("the walk's red dice", lambda: Board(layout, refs),
                  lambda b: [n for n in range(1, 61) if b.die(n)[0] == "red"] == want)
    red = [n for n in range(1, 61) if board.die(n)[0] == "red"]
    check(red == want and chain_faces(board)[1] == faces,
          "the walk's landings %s are red, from the faces read%s"
          % (want, "" if red == want else ": red %s" % red))
    # Escape and Shift+Enter click nothing: the board and the focus stay. Keys that do
    # nothing show nothing to wait for, so a Tab follows them: the window takes its input in
    # order, so once the focus is on the face, they have been handled. Shift+Tab then brings
    # the focus back, and its picture must be the one before: anything they painted was
    # painted before it.
    before, told = board.screen.pixels, walk_told()
    key("Escape", "shift+Return", "ctrl+Return", "Tab")
    marked = until("Tab after them to take the focus to the face",
                   lambda: (Layout().focus(), Screen().pixels),
                   lambda m: m[0] == "item%d" % face and m[1] != before)
    check(marked[0] == "item%d" % face and marked[1] != before,
          "after them, Tab takes the focus from walk to the face, which shows: on %s" % marked[0])
    key("shift+Tab")
    back = until("Shift+Tab to bring the focus and the picture back",
                 lambda: (Layout().focus(), Screen().pixels),
                 lambda m: m[0] == "B_walk" and m[1] == before)
    now = walk_told()
    check(back[0] == "B_walk" and back[1] == before and now == told,
          "Escape, Shift+Enter and Ctrl+Enter do nothing: the focus on %s, %d pixels changed, "
          "the walk told %r, before %r" % (back[0], pixels_changed(before, back[1]), now, told))
    # A click on another face sets die 1 and nothing else.
    other = 6 if face != 6 else 1
    shown = Board(layout, refs)
    click(*layout.centre("item%d" % other))
    board = until("die 1 to show %d" % other, lambda: Board(layout, refs),
                  lambda b: b.die(1) == ("yellow", other))
    faces = [other] + faces[1:]
    changed = [n for n in range(2, 61) if board.die(n) != shown.die(n)]
    check(board.die(1) == ("yellow", other) and not changed,
          "a click on face %d changes die 1 only (others changed: %s)" % (other, changed))
    # The arrow keys step through the faces in item order and wrap around.
    def face_after(keys, want):
        key(*keys)
        return until("die 1 to show %d" % want, lambda: Board(layout, refs).die(1)[1],
                     lambda f: f == want)

    want = [other % 6 + 1, (other + 1) % 6 + 1]
    stepped = [face_after(["Down"], w) for w in want]
    check(stepped == want, "Down from %d gives %s, want %s" % (other, stepped, want))
    check(face_after(["Up"], want[0]) == want[0], "Up steps back")
    faces = [want[0]] + faces[1:]
    # Enter in the radio group clicks OK: the last die drops.
    key("Return")
    board = until("die 60 to go", lambda: Board(layout, refs),
                  lambda b: b.die(60) == ("plain", WHITE))
    check(board.die(60) == ("plain", WHITE) and board.die(59)[0] in ("yellow", "red"),
          "Enter in the radio group drops die 60: die 60 %s, die 59 %s"
          % (board.die(60), board.die(59)))
    return faces


def drops(layout, refs, faces):
    # Walk on 59 dice. The red dice left from the first walk may be those of this one: the
    # walk button's outcome tells that the walk was done, and then its picture is waited for.
    want, red = click_walk(layout, refs, faces, 59)
    check(red == want, "the walk over 59 dice lands on %s%s"
          % (want, "" if red == want else ": red %s" % red))
    msaa(faces, want)
    # OK clicked 60 times: past the empty chain, and the path's start turns white.
    ok = layout.centre("BitBtn2")
    run("xdotool", "mousemove", str(ok[0]), str(ok[1]))
    run("xdotool", "click", "--repeat", "60", "--delay", "40", "1", timeout=60)
    board = until("every die gone and (1, 1) white", lambda: Board(layout, refs),
                  lambda b: b.read(1, 1) == ("plain", WHITE) and b.die(1) == ("plain", WHITE))
    left = [n for n in range(1, 61) if board.die(n) != ("plain", WHITE)]
    check(not left, "60 more drops leave every die's cell white"
          + (": not dice %s" % left[:5] if left else ""))
    check(board.read(1, 1) == ("plain", WHITE), "the drop past the empty chain whitens (1, 1): %s"
          % (board.read(1, 1),))
    # A walk that paints nothing gives nothing to wait for but its outcome.
    told = walk_told()
    click(*layout.centre("B_walk"))
    now = walk_after(told)
    check(re.fullmatch(r"\d+\. Weg: landet auf keinem Würfel", now) is not None,
          "the walk on no dice tells it lands on none: %r" % now)
    board = Board(layout, refs)
    painted = [n for n in range(1, 61) if board.die(n) != ("plain", WHITE)]
    check(not painted,
          "a walk on no dice paints nothing" + (": dice %s" % painted if painted else ""))
    item = next(i for i in range(1, 7) if i != faces[0])
    click(*layout.centre("item%d" % item))
    board = until("die 1 to show %d" % item, lambda: Board(layout, refs),
                  lambda b: b.die(1) == ("yellow", item))
    check(board.die(1) == ("yellow", item), "a face chosen then paints die 1 yellow again: %s"
          % (board.die(1),))
    # Painted after anything the walk on no dice could have painted.
    painted = [n for n in range(2, 61) if board.die(n) != ("plain", WHITE)]
    check(not painted, "and the walk on no dice painted nothing later"
          + (": dice %s" % painted if painted else ""))


def buttons():
    """Each push button's MSAA name and description, by its control's name."""
    names = {"101": "B_Tolvane", "102": "BitBtn2", "103": "B_walk"}
    read = {}
    for line in probe("buttons"):
        match = re.fullmatch(r"button (\d+) name=(.*) description=(.*)", line)
        if match:
            read[names[match.group(1)]] = (match.group(2), match.group(3))
    return read


def msaa(faces, red):
    lines = probe("msaa")
    board = [l for l in lines if l.startswith("board ")]
    children = [l.split(" ", 2)[2] for l in lines if l.startswith("child ")]
    last = red[-1] if red else 0
    want_board = "board 0 role=33 name=Würfelkette description=59 Würfel" + (
        ", letzter roter Würfel: %d" % last if last else "")
    check(board == [want_board], "MSAA board: %s" % board)
    want = ["role=34 name=Würfel %d: %d description=%s" % (n, faces[n - 1],
                                                            "rot" if n in red else "gelb")
            for n in range(1, 60)]
    check(children == want, "MSAA reads the 59 dice with their faces and colours"
          + ("" if children == want else ": %s" % children[:3]))
    # As on Linux: each button keeps its outcome while it is true (the drop forgot the
    # new chain), and OK is named by its question.
    read = buttons()
    walked = r"\d+\. Weg: landet auf .+ und endet auf Würfel %d" % last
    check(read.get("BitBtn2") == ("Letzten Würfel löschen? OK", "Noch 59 Würfel")
          and read.get("B_Tolvane") == ("Tolvane erzeugen", "")
          and read.get("B_walk", ("", ""))[0] == "walk"
          and re.fullmatch(walked, read.get("B_walk", ("", ""))[1]) is not None,
          "MSAA buttons: %s" % read)


# Each way the window goes away or changes size, and how it comes back, as the probe does
# it: what happens and its command, what undoes it and its command, and whether the window
# in between is larger and so still shows all it showed.
AWAY_AND_BACK = [
    ("covered", ["cover"], None, None, False),
    ("minimised", ["minimise"], "restored", ["restore"], False),
    ("maximised", ["maximise"], "restored", ["restore"], True),
    ("enlarged to 900 x 700", ["resize", "900", "700"], "shrunk back", ["resize", "685", "579"],
     True),
]


class Client:
    """The window's client area as the screen shows it, from its top left corner: the given
    width and height, or all of it; `shifted` moves the corner by (dx, dy)."""

    def __init__(self, size=None, shifted=(0, 0), screen=None, layout=None):
        self.layout = layout or Layout()
        x, y, width, height = self.layout.client
        self.size = size or (width, height)
        self.shift = shifted
        self.pixels = (screen or Screen()).block(x + shifted[0], y + shifted[1], *self.size)


# Wine 10 with no window manager (Debian 13) shows a maximised window some pixels from
# where it reports its client area; the picture must be there whole, within this reach.
MAXIMISED_SHIFT = 12


def shown_whole(before):
    """The client area in the larger window, where it shows the picture `before`: at the
    reported corner, or failing that at the nearest corner within MAXIMISED_SHIFT."""
    screen = Screen()
    exact = Client(before.size, screen=screen)
    if exact.pixels == before.pixels:
        return exact
    reach = range(-MAXIMISED_SHIFT, MAXIMISED_SHIFT + 1)
    for dx, dy in sorted(((dx, dy) for dx in reach for dy in reach),
                         key=lambda d: abs(d[0]) + abs(d[1])):
        x, y = exact.layout.client[:2]
        if x + dx < 0 or y + dy < 0:
            continue
        moved = Client(before.size, (dx, dy), screen, exact.layout)
        if moved.pixels == before.pixels:
            return moved
    return exact


def pixels_changed(before, after):
    """How many pixels of two pictures of the same size differ."""
    return sum(before[i:i + 3] != after[i:i + 3] for i in range(0, min(len(before), len(after)), 3))


def differences(before, after):
    """How many pixels differ, how many of those are black, and how many lie in each
    control (the smallest that holds them) or elsewhere, as words."""
    width = before.size[0]
    controls = sorted((c["rect"][2] * c["rect"][3], name, c["rect"])
                      for name, c in before.layout.controls.items() if c["visible"])
    spots, black = {}, 0
    for i in range(0, len(before.pixels), 3):
        if before.pixels[i:i + 3] == after.pixels[i:i + 3]:
            continue
        black += after.pixels[i:i + 3] == bytes(3)
        x, y = (i // 3) % width, (i // 3) // width
        spot = next((name for _, name, (left, top, w, h) in controls
                     if left <= x < left + w and top <= y < top + h), "elsewhere")
        spots[spot] = spots.get(spot, 0) + 1
    return "%d differ, %d of them black%s" % (sum(spots.values()), black, "".join(
        ", %s %d" % spot for spot in sorted(spots.items())))


def picture_kept(layout, refs):
    # A fresh chain and a walk, then each way away and back: every pixel stays. Each is
    # waited for as the button's outcome tells it, then as the board shows it.
    click(*layout.centre("B_Tolvane"))
    until("the button to tell the new chain", lambda: buttons().get("B_Tolvane", ("", ""))[1],
          lambda told: told.startswith("60 neue Würfel"))
    board = until("60 yellow dice", lambda: Board(layout, refs),
                  lambda b: all(b.die(n)[0] == "yellow" for n in range(1, 61)))
    faces = chain_faces(board)[1]
    want, red = click_walk(layout, refs, faces, 60)
    check(red == want, "a new chain and its walk before the window goes away: red %s, want %s"
          % (red, want))
    before = Client()
    for there, command, back, undo, larger in AWAY_AND_BACK:
        probe(*command)
        if larger:
            during = until("the window, %s, to show its picture" % there,
                           lambda: shown_whole(before), lambda c: c.pixels == before.pixels)
            check(during.pixels == before.pixels, "%s, the window still shows all it showed%s: %s"
                  % (there, " %d, %d px from its reported place" % during.shift
                     if during.shift != (0, 0) else "", differences(before, during)))
        elif undo:
            # Undone only once it is away from the screen, or nothing came back.
            x, y = before.layout.client[:2]
            away = until("the window, %s, to leave the screen" % there,
                         lambda: Screen().block(x, y, *before.size),
                         lambda pixels: pixels != before.pixels)
            check(away != before.pixels, "%s, the window leaves the screen" % there)
        if undo:
            probe(*undo)
        what = there + (" and " + back if back else "")
        after = until("the window, %s, to show its picture" % what, Client,
                      lambda c: c.pixels == before.pixels)
        check(after.layout.client == before.layout.client,
              "%s, the client area is where it was: %s" % (what, after.layout.client,))
        check(after.pixels == before.pixels, "%s, every pixel of the client area is as before: %s"
              % (what, differences(before, after)))


def scroll_bars():
    # Smaller than the controls: scroll bars; back to its size: none, and nothing moved.
    check(Layout().scrollbars == (0, 0), "no scroll bars at the stored size")
    probe("resize", "400", "300")
    smaller = until("scroll bars", Layout, lambda l: l.scrollbars == (1, 1))
    check(smaller.scrollbars == (1, 1), "scroll bars on a window smaller than its controls")
    probe("resize", "900", "700")
    larger = until("no scroll bars", Layout, lambda l: l.scrollbars == (0, 0))
    check(larger.scrollbars == (0, 0) and all(
        larger.controls[n]["rect"] == want for n, want in LAYOUT.items()),
        "a larger window has none, and its controls stay where they were")


if __name__ == "__main__":
    sys.exit(main())
