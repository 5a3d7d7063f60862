#!/usr/bin/python3
# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The odds page in headless Chromium, opened from disk. For each case the form is filled
with keys and clicks as a person would, and what the page shows is held to tolvane-odds
run with the same options: each table figure by figure against --csv, each chain line by
line, each refusal word for word. A long run of shuffles shows its progress and stops
when told, and the page answers again after it.

Run: odds_page_test.py TOLVANE-ODDS HTML"""
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select

TIMEOUT = 120  # seconds for one answer: an exact small deck takes a few
NEAR = 0.02  # client pixels: the tool's SVG prints six digits, the page's two decimals
ONE_DECK = "A,2,3,4,5,6,7,8,9,10,J,Q,K"

# (what, the form's fields as a person sets them, the button, the tool's options).
# A field's value is typed; True ticks a box, a select's value is chosen.
TABLES = [
    ("dice by default", {}, "table", []),
    ("8-sided dice, every length to 25", {"sides": "8", "first": "1", "last": "25", "step": "1"},
     "table", ["--sides", "8", "--length", "1..25"]),
    ("2-sided dice with the spread", {"sides": "2", "first": "30", "last": "34", "step": "1",
                                      "spread": True},
     "table", ["--sides", "2", "--length", "30..34", "--spread"]),
    ("one long chain", {"first": "5000", "last": "5000", "step": "1"}, "table",
     ["--length", "5000"]),
    ("cards by default", {"row": "cards"}, "table", ["--cards"]),
    ("cards, the lengths emptied", {"row": "cards", "first": "", "last": "", "step": ""}, "table",
     ["--cards"]),
    ("cards, court cards 10", {"row": "cards", "court": "10", "first": "45", "last": "55",
                               "step": "1"},
     "table", ["--cards", "--court", "10", "--length", "45..55"]),
    ("weights", {"row": "weights", "weights": "1,2,3,0.5", "first": "1", "last": "20",
                 "step": "1"},
     "table", ["--weights", "1,2,3,0.5", "--length", "1..20"]),
    ("a weight a double holds, if barely", {"row": "weights", "weights": "1,1e-310", "first": "3",
                                            "last": "3", "step": "1"},
     "table", ["--weights", "1,1e-310", "--length", "3"]),
    ("weights, starts and the spread", {"row": "weights", "weights": "3,0,1", "starts": "5",
                                        "first": "8", "last": "12", "step": "1", "spread": True},
     "table", ["--weights", "3,0,1", "--starts", "5", "--length", "8..12", "--spread"]),
    ("dice simulated", {"deck": "", "simulate": "3000", "seed": "11", "first": "5", "last": "9",
                        "step": "1"},
     "deal", ["--simulate", "3000", "--seed", "11", "--length", "5..9"]),
    ("one deck shuffled", {"row": "cards", "deck": "1", "simulate": "2000", "seed": "7",
                           "length": "48..52"},
     "deal", ["--cards", "--deck", "1", "--simulate", "2000", "--seed", "7", "--length",
              "48..52"]),
    ("two decks shuffled with the spread", {"row": "cards", "deck": "2", "simulate": "500",
                                            "seed": "4294967295", "spread": True},
     "deal", ["--cards", "--deck", "2", "--simulate", "500", "--seed", "4294967295",
              "--spread"]),
    ("a deck's own cards shuffled", {"row": "cards", "court": "3", "deck": "cards",
                                     "deck-cards": "A A 2 3 K Q 9 10 5 5 7 J", "starts": "4",
                                     "simulate": "4000", "seed": "0"},
     "deal", ["--court", "3", "--deck-cards", "A A 2 3 K Q 9 10 5 5 7 J", "--starts", "4",
              "--simulate", "4000", "--seed", "0"]),
    ("a deck's own cards exactly", {"row": "cards", "deck": "cards", "deck-cards": ONE_DECK,
                                    "exact": True, "length": "5..13"},
     "deal", ["--deck-cards", ONE_DECK, "--exact", "--length", "5..13"]),
    ("exactly, the pairs alone", {"row": "cards", "deck": "cards",
                                  "deck-cards": ONE_DECK + ",A,2,3,4,5", "exact": True,
                                  "pairs": True},
     "deal", ["--deck-cards", ONE_DECK + ",A,2,3,4,5", "--exact", "--pairs"]),
    ("exactly, one length's spread", {"row": "cards", "deck": "cards", "deck-cards": ONE_DECK,
                                      "starts": "3", "exact": True, "spread": True,
                                      "length": "13"},
     "deal", ["--deck-cards", ONE_DECK, "--starts", "3", "--exact", "--spread", "--length",
              "13"]),
]

CHAINS = [
    ("a chain of dice", {"chain": "41463526"}, "chain", ["--chain", "41463526"]),
    ("a chain of 9-sided dice", {"sides": "9", "chain": "9,1,8,2,7,3,6,4,5,9"}, "chain",
     ["--sides", "9", "--chain", "9,1,8,2,7,3,6,4,5,9"]),
    ("a row of cards", {"row": "cards", "chain": "A,K,5 3 Q 10 2"}, "chain",
     ["--cards", "--chain", "A,K,5 3 Q 10 2"]),
    ("a weighted row", {"row": "weights", "weights": "1,1,2", "starts": "2",
                        "chain": "3,1,2,2,3"}, "chain",
     ["--weights", "1,1,2", "--starts", "2", "--chain", "3,1,2,2,3"]),
]

REFUSALS = [
    ("too many sides", {"sides": "13"}, "table", ["--sides", "13"]),
    ("no length", {"first": "0", "last": "0"}, "table", ["--length", "0"]),
    ("lengths backwards", {"first": "60", "last": "10", "step": "1"}, "table",
     ["--length", "60..10"]),
    ("a length past the most", {"first": "1", "last": "10000001", "step": "1"}, "table",
     ["--length", "1..10000001"]),
    ("a weight that is no number", {"row": "weights", "weights": "1,x"}, "table",
     ["--weights", "1,x"]),
    ("no weight above 0", {"row": "weights", "weights": "0,0"}, "table", ["--weights", "0,0"]),
    ("too many weights", {"row": "weights", "weights": ",".join(["1"] * 17)}, "table",
     ["--weights", ",".join(["1"] * 17)]),
    ("one weight alone", {"row": "weights", "weights": "2"}, "table", ["--weights", "2"]),
    ("a chain's face past the die", {"chain": "4147"}, "chain", ["--chain", "4147"]),
    ("a card that is none", {"row": "cards", "chain": "A,1,5"}, "chain",
     ["--cards", "--chain", "A,1,5"]),
    ("a deck of dice", {"deck": "1"}, "deal", ["--deck", "1"]),
    ("a deal longer than the deck", {"row": "cards", "deck": "1", "length": "60"}, "deal",
     ["--cards", "--deck", "1", "--length", "60"]),
    ("too few starts' cards", {"row": "cards", "deck": "cards", "deck-cards": "A,2,3"}, "deal",
     ["--deck-cards", "A,2,3"]),
    ("no shuffles", {"row": "cards", "deck": "1", "simulate": "0"}, "deal",
     ["--cards", "--deck", "1", "--simulate", "0"]),
    ("exact with a seed", {"row": "cards", "deck": "1", "exact": True, "seed": "5"}, "deal",
     ["--cards", "--deck", "1", "--exact", "--seed", "5"]),
    ("the pairs' spread", {"row": "cards", "deck": "1", "exact": True, "pairs": True,
                           "spread": True}, "deal",
     ["--cards", "--deck", "1", "--exact", "--pairs", "--spread"]),
]
# The page's library reads a weight its own way, held to the tool's spelling and range.
REFUSALS += [(f"the weights {weights}", {"row": "weights", "weights": weights}, "table",
              ["--weights", weights])
             for weights in ("1,+2", "1, 2", "1,0x2", "1,inf", "1,1e999", "1,-1e999", "1,1e-999",
                             "1e308,1e308")]


class Failure(Exception):
    pass


def tool(odds, options, csv):
    run = subprocess.run([odds, *options, *(["--csv"] if csv else [])], capture_output=True,
                         text=True, timeout=TIMEOUT)
    return run.returncode, run.stdout, run.stderr


def tool_refusal(stderr):
    """The tool's one line without its name and its pointer to --help."""
    line = stderr.strip()
    return line.removeprefix("tolvane-odds: ").removesuffix(" (see --help)")


class Page:
    def __init__(self, driver, url):
        self.driver = driver
        driver.get(url)
        self.wait(lambda: self.status() == "Ready.", "the engine to start")

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def status(self):
        return self.driver.find_element(By.ID, "status").text

    def wait(self, ready, what, timeout=TIMEOUT):
        end = time.monotonic() + timeout
        while not ready():
            if time.monotonic() > end:
                raise Failure(f"no {what} within {timeout} s; the status: {self.status()!r}")
            time.sleep(0.05)

    def field(self, name):
        return self.driver.find_element(By.NAME, name)

    def fill(self, fields):
        self.js("document.getElementById('odds').reset()")
        if "row" in fields:
            row = f"input[name=row][value={fields['row']}]"
            self.driver.find_element(By.CSS_SELECTOR, row).click()
        for name, value in fields.items():
            if name == "row":
                continue
            element = self.field(name)
            if value is True:
                if not element.is_selected():
                    element.click()
            elif element.tag_name == "select":
                Select(element).select_by_value(value)
            else:
                element.clear()
                element.send_keys(value)

    def press(self, task):
        self.driver.find_element(By.CSS_SELECTOR, f"button[value={task}]").click()

    def idle(self):
        return self.js("return !document.querySelector('button[value=table]').disabled")

    def answer(self, fields, task):
        self.fill(fields)
        self.press(task)
        self.wait(self.idle, "answer")

    def table(self):
        return self.js("""const t = document.getElementById('odds-table');
            return t ? [...t.rows].map(r => [...r.cells].map(c => c.textContent)) : null""")

    def refusal(self):
        return self.driver.find_element(By.ID, "refusal").text


def same_figures(shown, printed):
    """The page's table against the tool's CSV: every header and figure as printed."""
    expected = [line.split(",") for line in printed.strip().split("\n")]
    if shown is None:
        raise Failure("no table shown")
    if len(shown) != len(expected):
        raise Failure(f"{len(shown) - 1} rows shown, the tool prints {len(expected) - 1}")
    for number, (row, line) in enumerate(zip(shown, expected)):
        if row != line:
            differ = [(a, b) for a, b in zip(row, line) if a != b] or [(row, line)]
            raise Failure(f"line {number + 1}: the page shows {differ[0][0]!r}, "
                          f"the tool prints {differ[0][1]!r}")


def check_table(page, odds, fields, task, options):
    status, printed, error = tool(odds, options, csv=True)
    if status != 0:
        raise Failure(f"the tool refused: {error.strip()}")
    page.answer(fields, task)
    if page.refusal():
        raise Failure(f"the page refused: {page.refusal()}")
    same_figures(page.table(), printed)
    if not page.status().startswith("The table is ready"):
        raise Failure(f"the status says {page.status()!r}")
    if "--exact" not in options:
        check_chart(page, odds, options)


def svg_texts(svg):
    return [t.strip() for t in re.findall(r"<text[^>]*>([^<]*)</text>", svg)]


def svg_curves(svg):
    """Each curve's points, from paths of two points or more: the frame is a rect."""
    curves = []
    for d in re.findall(r'<path[^>]*\sd="([^"]*)"', svg):
        points = [tuple(map(float, xy.split(","))) for xy in re.findall(r"[-\d.e]+,[-\d.e]+", d)]
        if len(points) > 1:
            curves.append(points)
    return curves


def check_chart(page, odds, options):
    """The page's chart holds the words and the curves of the tool's --plot, point by point."""
    with tempfile.TemporaryDirectory() as folder:
        plot = os.path.join(folder, "odds.svg")
        status, _, error = tool(odds, [*options, "--plot", plot], csv=False)
        if status != 0:
            raise Failure(f"the tool drew no plot: {error.strip()}")
        drawn = pathlib.Path(plot).read_text()
    shown = page.js("return document.getElementById('odds-chart').outerHTML")
    if svg_texts(shown) != svg_texts(drawn):
        raise Failure(f"the chart says {svg_texts(shown)}, the tool's {svg_texts(drawn)}")
    page_curves, tool_curves = svg_curves(shown), svg_curves(drawn)
    if len(page_curves) != len(tool_curves):
        raise Failure(f"{len(page_curves)} curves drawn, the tool draws {len(tool_curves)}")
    for number, (mine, theirs) in enumerate(zip(page_curves, tool_curves)):
        if len(mine) != len(theirs) or any(abs(a - b) > NEAR for p, q in zip(mine, theirs)
                                           for a, b in zip(p, q)):
            raise Failure(f"curve {number + 1} lies elsewhere than the tool's")
    words = page.js("return document.getElementById('chart-words').textContent")
    if not words.startswith("p_all "):
        raise Failure(f"the chart's words: {words!r}")


def check_chain(page, odds, fields, task, options):
    status, printed, error = tool(odds, options, csv=False)
    if status != 0:
        raise Failure(f"the tool refused: {error.strip()}")
    page.answer(fields, task)
    shown = page.js("return [...document.querySelectorAll('#chain-lines li')]"
                    ".map(li => li.textContent)")
    if shown != printed.strip().split("\n"):
        raise Failure(f"the page shows {shown}, the tool prints {printed.strip().splitlines()}")


def check_refusal(page, odds, fields, task, options):
    status, _, error = tool(odds, options, csv=False)
    if status != 2:
        raise Failure(f"the tool took it (exit {status})")
    page.answer(fields, task)
    words = tool_refusal(error)
    if page.refusal() != words:
        raise Failure(f"beside the form {page.refusal()!r}, the tool says {words!r}")
    if page.status() != f"Refused: {words}":
        raise Failure(f"the status says {page.status()!r}")
    if page.table() is not None:
        raise Failure("a table is still shown under a refusal")


def check_stop(page):
    """Shuffles enough for minutes: the status tells a tenth done, Stop ends them at once,
    and the next table comes as before."""
    page.fill({"row": "cards", "deck": "8", "simulate": "1000000000"})
    page.press("deal")
    page.wait(lambda: page.js("return document.getElementById('progress').value > 0"),
              "progress")
    if page.js("return document.getElementById('progress').hidden"):
        raise Failure("no progress bar while shuffling")
    page.driver.find_element(By.ID, "stop").click()
    if page.status() != "Stopped.":
        raise Failure(f"after Stop the status says {page.status()!r}")
    page.wait(page.idle, "engine again after Stop")
    page.answer({}, "table")
    if page.table() is None or len(page.table()) != 7:
        raise Failure("no table after Stop")


def check_progress_told(page):
    """A run of some seconds: the status tells its tenths as they pass, and no more often."""
    told = []
    page.fill({"row": "cards", "deck": "2", "simulate": "2000000", "seed": "1"})
    page.press("deal")
    end = time.monotonic() + TIMEOUT
    while not page.idle() and time.monotonic() < end:
        status = page.status()
        if status.startswith("Shuffling:") and (not told or told[-1] != status):
            told.append(status)
        time.sleep(0.01)
    tenths = [f"Shuffling: {n} % done." for n in range(10, 100, 10)]
    if not told or any(t not in tenths for t in told) or told != sorted(told, key=tenths.index):
        raise Failure(f"the status told {told}")


def check_deck_too_large(page):
    """Every figure of a deck exactly is more than a page's memory: refused, naming the need."""
    page.answer({"row": "cards", "deck": "1", "exact": True}, "deal")
    words = page.refusal()
    need = re.fullmatch(r"--exact would need about ([\d.]+) GB for this deck, more than the "
                        r"([\d.]+) GB this page may have: shuffle it instead, or give --pairs "
                        r"for p_first and p_two alone", words)
    if not need or float(need[1]) <= float(need[2]):
        raise Failure(f"the refusal says {words!r}")
    if page.status() != f"Refused: {words}":
        raise Failure(f"the status says {page.status()!r}")


def browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", f"--user-data-dir={profile}", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--window-size=1100,1400"):
        options.add_argument(argument)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium will not start as root without it
    options.set_capability("goog:loggingPrefs", {"browser": "SEVERE"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: odds_page_test.py TOLVANE-ODDS HTML")
    odds, html = sys.argv[1:]
    url = pathlib.Path(html).resolve().as_uri()
    cases = [(c, check_table) for c in TABLES] + [(c, check_chain) for c in CHAINS] \
        + [(c, check_refusal) for c in REFUSALS]
    passed = failed = 0
    with tempfile.TemporaryDirectory() as profile:
        driver = browser(profile)
        try:
            page = Page(driver, url)
            for (what, fields, task, options), check in cases:
                try:
                    check(page, odds, fields, task, options)
                    passed += 1
                except Failure as failure:
                    print(f"FAILED: {what}: {failure}")
                    failed += 1
            for what, check in (("Stop", check_stop), ("progress told", check_progress_told),
                                ("a deck too large", check_deck_too_large)):
                try:
                    check(page)
                    passed += 1
                except Failure as failure:
                    print(f"FAILED: {what}: {failure}")
                    failed += 1
            errors = [e["message"] for e in driver.get_log("browser") if e["level"] == "SEVERE"]
            for error in errors:
                print(f"FAILED: the console: {error}")
            failed += len(errors)
        finally:
            driver.quit()
    print(f"{passed} passed, {failed} failed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
