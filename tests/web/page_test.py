#!/usr/bin/python3
# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page in headless Chromium, opened from disk and served over HTTP. Real keys and
mouse clicks make chains, walks and drops; after each step the board's pixels, the status
region, the focus and the accessibility tree must show what the walk rule gives for the
faces read back from the pixels. A second browser at twice the pixels checks that the
digits stay sharp and that a change of the pixel ratio keeps the board.

Run: page_test.py PAGEMAKER HTML SERVERDIR"""
import array
import base64
import functools
import http.server
import math
import os
import pathlib
import struct
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

CHAIN = 60
CELL = 30  # a die's cell, in client pixels
FACE_AT = (10, 3)  # where the face is written in its cell
FACE_PIXELS = 19
BOARD = (380, 504)  # the board's client area
EDGE = 2  # the board's sunken edge
COLOURS = {"gelb": b"\xff\xff\x00\xff", "rot": b"\xff\x00\x00\xff"}
WHITE = b"\xff\xff\xff\xff"
BUTTONS = ("B_Tolvane", "BitBtn2", "B_walk")
WINDOW = (1000, 800)
NBSP = "\u00a0"


class Failure(Exception):
    pass


def js_round(value):
    """Math.round: halves go up."""
    return math.floor(value + 0.5)


def zigzag():
    """Die n's cell (column, row): laps of 18 dice from row 2 down, 8 rightwards from
    column 2, one down in column 10, 8 leftwards, one down in column 1."""
    cells = [None]
    for top in range(2, 2 + 4 * 4, 4):
        cells += [(c, top) for c in range(2, 10)] + [(10, top + 1)]
        cells += [(c, top + 2) for c in range(9, 1, -1)] + [(1, top + 3)]
    return cells[:CHAIN + 1]


DIE_CELLS = zigzag()


def landings(faces, count):
    """From die 1, jump by the face you stand on while the landing is on the board."""
    found, d = [], 1
    while d + faces[d] <= count:
        d += faces[d]
        found.append(d)
    return found


def walk_words(number, lands):
    which = f"{number}. Weg: landet auf "
    if not lands:
        return which + "keinem Würfel"
    on = "einem Würfel" if len(lands) == 1 else f"{len(lands)} Würfeln"
    return which + f"{on} und endet auf Würfel {lands[-1]}"


def left_words(count):
    if count <= 0:
        return "Keine Würfel mehr"
    return "Noch ein Würfel" if count == 1 else f"Noch {count} Würfel"


class Model:
    """What the page must show: the faces as read after each new chain, and the rest
    as the commands change it."""

    def __init__(self):
        self.faces, self.count, self.red = {}, 0, set()
        self.walks = self.walk_end = 0
        self.status, self.told_by = "", None
        self.kept = dict.fromkeys(BUTTONS)
        self.waiting = set()  # buttons told while focused: described once the focus leaves
        self._focus, self.checked, self.chain_shown = "B_Tolvane", None, False

    @property
    def focus(self):
        return self._focus

    @focus.setter
    def focus(self, target):
        if target != self._focus:
            self.waiting.discard(self._focus)
        self._focus = target

    def description(self, button):
        return "" if button in self.waiting else self.kept[button] or ""

    def colour(self, n):
        return "rot" if n in self.red else "gelb"

    def summary(self):
        if self.count <= 0:
            return "Keine Würfel"
        red = [n for n in self.red if n <= self.count]
        return f"{self.count} Würfel" + (f", letzter roter Würfel: {max(red)}" if red else "")

    def forget(self, *controls):
        for control in controls:
            self.kept[control] = None
            self.waiting.discard(control)
            if self.told_by == control:
                self.status, self.told_by = "", None

    def tell(self, control, words):
        if control:
            self.kept[control] = words
            # A screen reader would say them twice: as news and as the focused button's.
            if control == self.focus:
                self.waiting.add(control)
        # The same words again get a no-break space, so that they are news.
        self.status = words + NBSP if self.status == words else words
        self.told_by = control

    def new_chain(self, faces):
        self.faces, self.count, self.red = faces, CHAIN, set()
        self.walks = self.walk_end = 0
        if faces[1] != self.checked:
            self.forget("B_Tolvane", "B_walk")  # the radio group turned to die 1's face
        self.checked, self.chain_shown = faces[1], True
        self.forget("B_walk", "BitBtn2")
        self.tell("B_Tolvane", f"{CHAIN} neue Würfel, Würfel 1 zeigt {faces[1]}")

    def walk(self):
        lands = landings(self.faces, self.count)
        self.red, self.walks = set(lands), self.walks + 1
        self.walk_end = lands[-1] if lands else 0
        self.tell("B_walk", walk_words(self.walks, lands))

    def drop(self):
        self.red.discard(self.count)
        self.count -= 1
        self.forget("B_Tolvane")
        if self.walk_end > self.count:
            self.walk_end = 0
            self.forget("B_walk")
        self.tell("BitBtn2", left_words(self.count))

    def choose(self, face, by_mouse):
        if face == self.checked:
            return
        self.checked = self.faces[1] = face
        self.walk_end = 0
        self.forget("B_Tolvane", "B_walk")
        if by_mouse:
            self.tell("", f"Würfel 1 zeigt {face}")
        elif self.told_by == "":
            self.status, self.told_by = "", None  # the face it told is die 1's no longer


# A template per face, drawn as the page writes a face: the font's ascent above the
# baseline, on the cell's colour, in an opaque canvas like the board's.
TEMPLATES_JS = """
const [width, height, left, top, size, background, done] = arguments;
document.fonts.load(size + 'px "Tolvane Sans"').then(() => {
  const canvas = document.createElement('canvas');
  canvas.width = width; canvas.height = height;
  const context = canvas.getContext('2d', {alpha: false});
  const faces = [];
  for (const face of '123456') {
    context.fillStyle = background; context.fillRect(0, 0, width, height);
    context.font = size + 'px "Tolvane Sans"';
    context.fillStyle = '#000'; context.textBaseline = 'alphabetic';
    const ascent = Math.round(context.measureText(face).fontBoundingBoxAscent);
    context.fillText(face, left, top + ascent);
    faces.push(context.getImageData(0, 0, width, height).data);
  }
  const reader = new FileReader();
  reader.onload = () => done(reader.result.split(',')[1]);
  reader.readAsDataURL(new Blob(faces));
});
"""

# The board as it is seen: its canvas over the white it stands on, copied so as not to
# make the canvas a context of the test's own before the page makes its own.
PIXELS_JS = """
const done = arguments[0];
const canvas = document.querySelector('#DrawGrid1 canvas');
const copy = document.createElement('canvas');
copy.width = canvas.width; copy.height = canvas.height;
const context = copy.getContext('2d', {alpha: false});
context.fillStyle = '#fff'; context.fillRect(0, 0, copy.width, copy.height);
context.drawImage(canvas, 0, 0);
const data = context.getImageData(0, 0, copy.width, copy.height).data;
// In runs of equal pixels, a count and the pixel: a board is mostly plain cells.
const pixels = new Uint32Array(data.buffer), runs = [];
for (let at = 0, i = 1; i <= pixels.length; i++)
  if (i === pixels.length || pixels[i] !== pixels[at]) { runs.push(i - at, pixels[at]); at = i; }
const reader = new FileReader();
reader.onload = () => done({width: canvas.width, height: canvas.height,
  screen: devicePixelRatio, runs: reader.result.split(',')[1]});
reader.readAsDataURL(new Blob([new Uint32Array(runs)]));
"""

STATE_JS = """
const origin = document.getElementById('Tolvane').getBoundingClientRect();
const canvas = document.querySelector('#DrawGrid1 canvas').getBoundingClientRect();
const box = (r, o) => [r.left - o.left, r.top - o.top, r.width, r.height];
const focus = document.activeElement;
const checked = document.querySelector('#RadioGroup1 input:checked');
const controls = {};
for (const c of document.querySelectorAll('#Tolvane > .control'))
  controls[c.id] = {place: box(c.getBoundingClientRect(), origin), hidden: c.hidden,
    shown: c.getClientRects().length > 0,
    text: (c.querySelector('legend') || c).textContent.trim()};
return {
  status: document.getElementById('outcome').textContent,
  focus: focus === checked && checked ? 'face' : (focus.id || focus.tagName),
  checked: checked ? Number(checked.value) + 1 : null,
  controls, canvas: box(canvas, origin),
  title: document.querySelector('title').textContent, shownTitle: document.title,
  dice: Array.from(document.querySelectorAll('.dice li'),
                   (li) => [Number(li.dataset.die), ...box(li.getBoundingClientRect(), canvas)]),
};
"""


class Picture:
    """The board's canvas as read back, in device pixels."""

    def __init__(self, page, shot):
        self.page, self.screen = page, shot["screen"]
        self.width, self.height = shot["width"], shot["height"]
        self.ratio = self.width / BOARD[0]
        runs = array.array("I", base64.b64decode(shot["runs"]))
        if sys.byteorder != "little":
            runs.byteswap()
        self.pixels = b"".join(struct.pack("<I", pixel) * count
                               for count, pixel in zip(runs[::2], runs[1::2]))

    def span(self, x0, x1, y):
        at = (y * self.width) * 4
        return self.pixels[at + x0 * 4:at + x1 * 4]

    def cell(self, column, row):
        """The device pixels of a cell, as the page rounds its edges, within the canvas."""
        x0, y0 = js_round(CELL * column * self.ratio), js_round(CELL * row * self.ratio)
        x1 = min(js_round(CELL * (column + 1) * self.ratio), self.width)
        y1 = min(js_round(CELL * (row + 1) * self.ratio), self.height)
        return x0, y0, x1, y1

    def block(self, x0, y0, x1, y1):
        return b"".join(self.span(x0, x1, y) for y in range(y0, y1))

    def face(self, n, colour):
        """The digit in die n's cell: the best template must match clearly and uniquely."""
        column, row = DIE_CELLS[n]
        x0, y0, x1, y1 = self.cell(column, row)
        left = js_round((CELL * column + FACE_AT[0]) * self.ratio) - x0
        top = js_round((CELL * row + FACE_AT[1]) * self.ratio) - y0
        key = (x1 - x0, y1 - y0, left, top, colour)
        templates = self.page.templates(*key, FACE_PIXELS * self.ratio)
        seen = self.block(x0, y0, x1, y1)
        exact = [f for f, t in enumerate(templates, 1) if t == seen]
        if len(exact) == 1:
            return exact[0]
        plain = COLOURS[colour] * len(seen)
        ink = [sum(abs(a - b) for a, b in zip(t, plain)) for t in templates]
        off = [sum(abs(a - b) for a, b in zip(t, seen)) / i for t, i in zip(templates, ink)]
        best = min(range(6), key=off.__getitem__)
        if off[best] > 0.1 or sorted(off)[1] < 0.3:
            raise Failure(f"die {n}: no clear face in its cell (off each face by "
                          + ", ".join(f"{f}: {o:.2f}" for f, o in enumerate(off, 1)) + ")")
        return best + 1

    def read(self):
        """Die -> (colour, face) for each die shown; a dropped die's cell and every cell
        that holds no die must be white to the last device pixel."""
        problems, dice = [], {}
        for n in range(1, CHAIN + 1):
            x0, y0, x1, y1 = self.cell(*DIE_CELLS[n])
            edge = self.span(x0, x0 + 1, (y0 + y1) // 2)
            colour = next((c for c, rgb in COLOURS.items() if rgb == edge), None)
            if colour is None:
                continue  # the check of the white cells below tells what it is
            ring = self.span(x0, x1, y0) + self.span(x0, x1, y1 - 1) + b"".join(
                self.span(x, x + 1, y) for y in range(y0, y1) for x in (x0, x1 - 1))
            if ring != COLOURS[colour] * (len(ring) // 4):
                problems.append(f"die {n}: its {colour} cell does not fill its device pixels")
            try:
                dice[n] = (colour, self.face(n, colour))
            except Failure as failure:
                problems.append(str(failure))
        dice_cells = {DIE_CELLS[n] for n in dice}
        for row in range(math.ceil(BOARD[1] / CELL)):
            for column in range(math.ceil(BOARD[0] / CELL)):
                if (column, row) in dice_cells:
                    continue
                x0, y0, x1, y1 = self.cell(column, row)
                if self.block(x0, y0, x1, y1) != WHITE * ((x1 - x0) * (y1 - y0)):
                    where = next((f"die {n}" for n in range(1, CHAIN + 1)
                                  if DIE_CELLS[n] == (column, row)), "a cell of no die")
                    problems.append(f"{where} at column {column}, row {row} is neither white "
                                    "nor a die's colour throughout")
        if problems:
            raise Failure("; ".join(problems[:4]) + ("; ..." if len(problems) > 4 else ""))
        return dice


class Page:
    def __init__(self, driver):
        self.driver = driver
        self._templates = {}

    def open(self, url):
        self.driver.get(url)
        for _ in range(300):
            if self.driver.execute_script("return document.documentElement.dataset.ready"):
                return
            time.sleep(0.1)
        raise Failure(f"{url} never became ready")

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def templates(self, width, height, left, top, colour, size):
        key = (width, height, left, top, colour, size)
        if key not in self._templates:
            rgb = "#" + COLOURS[colour][:3].hex()
            raw = base64.b64decode(self.driver.execute_async_script(
                TEMPLATES_JS, width, height, left, top, size, rgb))
            one = width * height * 4
            faces = [raw[i * one:(i + 1) * one] for i in range(6)]
            # Faces that looked alike could not be told apart on the board.
            for a in range(6):
                for b in range(a + 1, 6):
                    if faces[a] == faces[b]:
                        raise Failure(f"the font draws faces {a + 1} and {b + 1} alike")
            self._templates[key] = faces
        return self._templates[key]

    def picture(self):
        return Picture(self, self.driver.execute_async_script(PIXELS_JS))

    def state(self):
        return self.js(STATE_JS)

    def element(self, target):
        """"face" the checked face, a number that face, else an id or a selector."""
        if target == "face":
            selector = "#RadioGroup1 input:checked"
        elif isinstance(target, int):
            selector = f"#RadioGroup1 input[value='{target - 1}']"
        else:
            selector = target if target.startswith("#") else "#" + target
        return self.driver.find_element(By.CSS_SELECTOR, selector)

    def focus(self, target):
        self.js("arguments[0].focus()", self.element(target))

    def press(self, key, *modifiers):
        chain = ActionChains(self.driver)
        for modifier in modifiers:
            chain.key_down(modifier)
        chain.send_keys(key)
        for modifier in reversed(modifiers):
            chain.key_up(modifier)
        chain.perform()

    def hold_enter(self, repeats):
        """Enter held down: one press, then the keyboard's repeats, then the release."""
        enter = {"key": "Enter", "code": "Enter", "windowsVirtualKeyCode": 13,
                 "nativeVirtualKeyCode": 13}
        for repeat in range(repeats + 1):
            self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", dict(
                enter, type="keyDown", text="\r", autoRepeat=repeat > 0))
        self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", dict(enter, type="keyUp"))

    def click(self, target):
        ActionChains(self.driver).move_to_element(self.element(target)).click().perform()

    def accessible(self):
        """The accessibility tree: the board's list, its items, the status, the buttons."""
        self.driver.execute_cdp_cmd("Accessibility.enable", {})
        nodes = self.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        by_id = {node["nodeId"]: node for node in nodes}

        def value(node, key):
            return str((node.get(key) or {}).get("value", ""))

        def text(node):
            if value(node, "role") == "StaticText":
                return value(node, "name")
            return "".join(text(by_id[c]) for c in node.get("childIds", []) if c in by_id)

        live = [n for n in nodes if not n.get("ignored")]
        lists = [n for n in live
                 if value(n, "role") == "list" and value(n, "name") == "Würfelkette"]
        statuses = [n for n in live if value(n, "role") == "status"]
        if len(lists) != 1 or len(statuses) != 1:
            raise Failure(f"the accessibility tree has {len(lists)} lists named Würfelkette "
                          f"and {len(statuses)} status nodes")
        items = [by_id[c] for c in lists[0].get("childIds", []) if c in by_id]
        # The colour is read with the die's name; a description, if any, is the colour.
        seen = [(value(i, "role"), value(i, "name"), text(i), value(i, "description") or None)
                for i in items]
        return {
            "summary": value(lists[0], "description"),
            "items": [(role, name, said, about or said.rpartition(", ")[2])
                      for role, name, said, about in seen],
            "status": text(statuses[0]),
            "buttons": {value(n, "name"): value(n, "description")
                        for n in live if value(n, "role") == "button"},
        }


def stored_layout(pagemaker):
    lines = subprocess.run([pagemaker, "layout"], capture_output=True, text=True,
                           check=True).stdout.splitlines()
    controls = {}
    for line in lines[1:]:
        name, left, top, width, height, shown, text = line.split("\t")
        controls[name] = {"place": [int(left), int(top), int(width), int(height)],
                          "shown": shown == "1", "text": text}
    return lines[0], controls


def check_layout(state, layout):
    problems = []
    caption, controls = layout
    if state["title"] != caption or state["shownTitle"] != " ".join(caption.split()):
        problems.append(f"the title is {state['title']!r}, shown as {state['shownTitle']!r}")
    for name, stored in controls.items():
        seen = state["controls"].get(name)
        if seen is None:
            problems.append(f"{name} is not on the page")
            continue
        if seen["shown"]:
            size = 2 if name == "Label1" else 4  # the label sizes itself to its text
            if seen["place"][:size] != stored["place"][:size]:
                problems.append(f"{name} is at {seen['place']}, stored at {stored['place']}")
        if seen["text"] != stored["text"] and name != "DrawGrid1":
            problems.append(f"{name} says {seen['text']!r}, stored {stored['text']!r}")
    left, top, width, height = controls["DrawGrid1"]["place"]
    inner = [left + EDGE, top + EDGE, width - 2 * EDGE, height - 2 * EDGE]
    if state["canvas"] != inner or inner[2:] != list(BOARD):
        problems.append(f"the board's canvas is at {state['canvas']}, its client area {inner}")
    return problems


def verify(page, model, layout):
    """Everything the page shows against the model; a Failure names what differs."""
    state = page.state()
    problems = check_layout(state, layout)
    expected = {"status": model.status, "focus": model.focus, "checked": model.checked}
    problems += [f"{key} is {state[key]!r}, expected {want!r}"
                 for key, want in expected.items() if state[key] != want]
    for name, stored in layout[1].items():
        shown = stored["shown"] or model.chain_shown
        seen = state["controls"][name]
        if seen["hidden"] == shown or seen["shown"] != shown:
            problems.append(f"{name} is {'shown' if seen['shown'] else 'hidden'}, "
                            f"expected {'shown' if shown else 'hidden'}")
    picture = page.picture()
    # Before its first die the board is only the white behind its canvas.
    painted = picture.screen if model.chain_shown else picture.ratio
    if (picture.width, picture.height) != tuple(js_round(b * painted) for b in BOARD):
        problems.append(f"the canvas holds {picture.width}x{picture.height} device pixels "
                        f"at the pixel ratio {picture.screen}")
        raise Failure("; ".join(problems))
    dice = picture.read()
    want = {n: (model.colour(n), model.faces[n]) for n in range(1, model.count + 1)}
    for n in sorted(set(dice) | set(want)):
        if dice.get(n) != want.get(n):
            problems.append(f"die {n} shows {dice.get(n, 'white')}, "
                            f"expected {want.get(n, 'white')}")
    places = [[n, CELL * DIE_CELLS[n][0], CELL * DIE_CELLS[n][1], CELL, CELL] for n in want]
    if state["dice"] != places:
        problems.append(f"the list's items are at {state['dice'][:3]}..., not on their dice' cells")
    tree = page.accessible()
    items = [("listitem", f"Würfel {n}: {face}", f"Würfel {n}: {face}, {colour}", colour)
             for n, (colour, face) in want.items()]
    if tree["items"] != items:
        wrong = [(s, w) for s, w in zip(tree["items"] + [None] * len(items), items) if s != w]
        problems.append(f"{len(tree['items'])} items in Würfelkette, "
                        f"expected {len(items)}; first wrong: {wrong[:1]}")
    if tree["summary"] != model.summary():
        problems.append(f"Würfelkette is described {tree['summary']!r}, "
                        f"expected {model.summary()!r}")
    if tree["status"] != model.status:
        problems.append(f"the status node says {tree['status']!r}, expected {model.status!r}")
    texts = layout[1]
    names = {"B_Tolvane": texts["B_Tolvane"]["text"], "B_walk": texts["B_walk"]["text"],
             "BitBtn2": texts["Label1"]["text"] + " " + texts["BitBtn2"]["text"]}
    buttons = {names[b]: model.description(b) for b in BUTTONS
               if texts[b]["shown"] or model.chain_shown}
    if tree["buttons"] != buttons:
        problems.append(f"the buttons are {tree['buttons']}, expected {buttons}")
    if problems:
        raise Failure("; ".join(problems))


# The steps: each presses or clicks and tells the model what it should have done.
def new_chain(page, model):
    model.new_chain({n: face for n, (_, face) in page.picture().read().items()})


def walk(page, model):
    model.walk()


def drop(page, model):
    model.drop()


def same(page, model):
    pass


def keys(target, key, *modifiers, then=same):
    def step(page, model):
        page.focus(target)
        page.press(key, *modifiers)
        model.focus = target
        then(page, model)
    return step


def mouse(target, then=same):
    def step(page, model):
        page.click(target)
        model.focus = "face" if isinstance(target, int) else target
        then(page, model)
    return step


def mouse_on_face(face):
    """Face chosen with the mouse; if it is checked already, another first."""
    def step(page, model):
        for f in ([face % 6 + 1] if model.checked == face else []) + [face]:
            page.click(f)
            model.focus = "face"
            model.choose(f, True)
    return step


def arrow(key, turn):
    def step(page, model):
        keys("face", key)(page, model)
        model.choose((model.checked - 1 + turn) % 6 + 1, False)
    return step


def arrows_to(face):
    def step(page, model):
        while model.checked != face:
            arrow(Keys.ARROW_DOWN, 1)(page, model)
    return step


def hold_enter_to(count):
    def step(page, model):
        page.focus("face")
        model.focus = "face"
        page.hold_enter(model.count - count - 1)
        while model.count > count:
            model.drop()
    return step


def press_then_arrow(target):
    """A mouse press on the faces that checks nothing, then an arrow key."""
    def step(page, model):
        page.focus("face")
        page.click(target)
        arrow(Keys.ARROW_DOWN, 1)(page, model)
    return step


def tab_path(start, key, path, *modifiers):
    def step(page, model):
        page.focus(start)
        model.focus = start
        for want in path:
            page.press(key, *modifiers)
            seen = page.state()["focus"]
            if seen != want:
                raise Failure(f"the focus went to {seen}, expected {want}")
            model.focus = want
    return step


def tab_at_start(page, model):
    page.press(Keys.TAB)
    seen = page.state()["focus"]
    if seen in ("BitBtn2", "B_walk", "face") or seen.startswith("INPUT"):
        raise Failure(f"Tab at start took the focus to the hidden {seen}")
    page.focus("B_Tolvane")


MODIFIERS = [("Shift", Keys.SHIFT), ("Ctrl", Keys.CONTROL), ("Alt", Keys.ALT)]
ARROWS = [  # key, its name, the face before, how far it turns
    (Keys.ARROW_DOWN, "ArrowDown", 6, 1), (Keys.ARROW_RIGHT, "ArrowRight", 6, 1),
    (Keys.ARROW_UP, "ArrowUp", 1, -1), (Keys.ARROW_LEFT, "ArrowLeft", 1, -1),
    (Keys.ARROW_DOWN, "ArrowDown", 3, 1), (Keys.ARROW_UP, "ArrowUp", 4, -1),
]

SCENARIO = [
    ("Tab at start reaches no hidden control", tab_at_start),
    ("Enter on 'Tolvane erzeugen' makes 60 yellow dice",
     keys("B_Tolvane", Keys.ENTER, then=new_chain)),
    ("Tab goes from 'Tolvane erzeugen' to OK, walk and the checked face",
     tab_path("B_Tolvane", Keys.TAB, ["BitBtn2", "B_walk", "face"])),
    ("Shift+Tab goes from the checked face back to walk, OK and 'Tolvane erzeugen'",
     tab_path("face", Keys.TAB, ["B_walk", "BitBtn2", "B_Tolvane"], Keys.SHIFT)),
    *[(f"{name}+Enter on {where} does nothing", keys(target, Keys.ENTER, modifier))
      for where, target in [("walk", "B_walk"), ("OK", "BitBtn2"), ("a face", "face")]
      for name, modifier in MODIFIERS],
    ("Escape on walk does nothing", keys("B_walk", Keys.ESCAPE)),
    ("Enter on walk paints the landings red", keys("B_walk", Keys.ENTER, then=walk)),
    *[(f"Escape on {where} keeps the walk", keys(target, Keys.ESCAPE))
      for where, target in [("walk", "B_walk"), ("OK", "BitBtn2"), ("a face", "face")]],
    ("Enter on walk again walks the same way, its words new",
     keys("B_walk", Keys.ENTER, then=walk)),
    ("Enter on OK drops the last die", keys("BitBtn2", Keys.ENTER, then=drop)),
    ("Enter on a face drops the last die", keys("face", Keys.ENTER, then=drop)),
    ("Enter held on a face drops a die a repeat", hold_enter_to(CHAIN - 7)),
    ("a click on walk walks over the dice left", mouse("B_walk", then=walk)),
    ("ArrowDown checks the next face untold, and the walk's words go", arrow(Keys.ARROW_DOWN, 1)),
    ("Enter on walk walks from the face the arrow chose", keys("B_walk", Keys.ENTER, then=walk)),
    *[step for key, name, face, turn in ARROWS for step in [
        (f"a click on face {face} tells it", mouse_on_face(face)),
        (f"{name} from face {face} checks face {(face - 1 + turn) % 6 + 1}", arrow(key, turn))]],
    ("a click on walk walks from the face the arrows chose", mouse("B_walk", then=walk)),
    ("a click on a face after the walk tells the face", mouse_on_face(2)),
    ("Enter held on a face leaves 7 dice", hold_enter_to(7)),
    ("the arrows go to face 6", arrows_to(6)),
    ("a walk from face 6 over 7 dice lands on one", keys("B_walk", Keys.ENTER, then=walk)),
    ("OK drops die 7, where the walk ended, and the walk's words go",
     keys("BitBtn2", Keys.ENTER, then=drop)),
    ("a walk from face 6 over 6 dice lands on none", keys("B_walk", Keys.ENTER, then=walk)),
    ("Enter held on a face drops every die", hold_enter_to(0)),
    ("a click on 'Tolvane erzeugen' makes a new chain", mouse("B_Tolvane", then=new_chain)),
    ("the new chain's first walk is the first again", keys("B_walk", Keys.ENTER, then=walk)),
    ("an arrow after a click on the checked face is not told", press_then_arrow("face")),
    ("a walk after it", keys("B_walk", Keys.ENTER, then=walk)),
    ("an arrow after a click on the faces' title is not told",
     press_then_arrow("#RadioGroup1 legend")),
    ("a walk after that", keys("B_walk", Keys.ENTER, then=walk)),
]


def ratio(value):
    """The screen's pixel ratio changed under painted dice: drawn again, it is the same."""
    def step(page, model):
        page.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": WINDOW[0], "height": WINDOW[1], "deviceScaleFactor": value, "mobile": False})
        # Headless Chromium tells the page of the new resolution only with its next frame.
        page.driver.get_screenshot_as_png()
        width = "return document.querySelector('#DrawGrid1 canvas').width"
        for _ in range(100):
            if page.js(width) == js_round(BOARD[0] * value):
                break
            time.sleep(0.05)
    return step


SHARP = [
    ("Enter on 'Tolvane erzeugen' makes 60 yellow dice",
     keys("B_Tolvane", Keys.ENTER, then=new_chain)),
    ("Enter on walk paints the landings red", keys("B_walk", Keys.ENTER, then=walk)),
    ("Enter on OK drops the last die", keys("BitBtn2", Keys.ENTER, then=drop)),
    ("the pixel ratio becomes 1.25", ratio(1.25)),
    ("a walk at the ratio 1.25", keys("B_walk", Keys.ENTER, then=walk)),
    ("the pixel ratio becomes 3", ratio(3)),
]

def run(page, url, layout, steps):
    """The page fresh from url through the steps; the failures, each naming its case."""
    model, failures = Model(), []
    page.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
    page.open(url)
    try:
        verify(page, model, layout)
    except Failure as failure:
        return [f"the page at start: {failure}"]
    for name, step in steps:
        try:
            step(page, model)
            verify(page, model, layout)
        except Failure as failure:
            return failures + [f"{name}: {failure}"]
    errors = [e["message"] for e in page.driver.get_log("browser")
              if e["level"] == "SEVERE" and "favicon.ico" not in e["message"]]
    failures += [f"the console: {e}" for e in errors]
    return failures


def browser(profile, *arguments):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    # Without the background connections Chromium tries, a closed network refuses it.
    for argument in ("--headless=new", f"--user-data-dir={profile}", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", f"--window-size={WINDOW[0]},{WINDOW[1]}", *arguments):
        options.add_argument(argument)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium will not start as root without it
    options.set_capability("goog:loggingPrefs", {"browser": "SEVERE"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: page_test.py PAGEMAKER HTML SERVERDIR")
    pagemaker, html, served = sys.argv[1:]
    layout = stored_layout(pagemaker)
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(Quiet, directory=served))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    pages = [("the page from disk", pathlib.Path(html).resolve().as_uri()),
             ("the served page", f"http://127.0.0.1:{server.server_address[1]}/")]
    runs = [("at the pixel ratio 1", (), SCENARIO),
            ("at the pixel ratio 2", ("--force-device-scale-factor=2",), SHARP)]
    failed = 0
    try:
        for where, arguments, steps in runs:
            with tempfile.TemporaryDirectory() as profile:
                driver = browser(profile, *arguments)
                try:
                    for what, url in pages:
                        failures = run(Page(driver), url, layout, steps)
                        for failure in failures:
                            print(f"FAILED: {what} {where}: {failure}")
                        if not failures:
                            print(f"ok: {what} {where}: {len(steps)} cases")
                        failed += len(failures)
                finally:
                    driver.quit()
    finally:
        server.shutdown()
        server.server_close()
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
