#!/usr/bin/python3
# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""odds_page.py PAGE TOLVANE-ODDS [ROUNDS]: how soon the odds page opened from disk has its
engine ready, and how long it takes for the default table, a one-deck deal of 200,000
shuffles and one deck's p_first and p_two exactly, beside the tool's time for the same."""
import os
import statistics
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

page = os.path.abspath(sys.argv[1])
odds = sys.argv[2]
rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 10

READY = """return document.getElementById('status').textContent === 'Ready.'
    ? performance.now() : null"""
# Sets the form, presses the button and times the answer inside the page.
ANSWER = """const [fields, task, done] = arguments;
const form = document.getElementById('odds');
form.reset();
await new Promise(r => setTimeout(r));
for (const [name, value] of Object.entries(fields)) {
  const field = form.elements[name];
  if (field instanceof RadioNodeList) {
    field.value = value;
    [...field].find(radio => radio.checked).dispatchEvent(new Event('change'));
  } else if (field.type === 'checkbox') {
    field.checked = true;
  } else {
    field.value = value;
  }
}
const status = document.getElementById('status');
const start = performance.now();
form.querySelector(`button[value=${task}]`).click();
while (!status.textContent.startsWith('The table is ready'))
  await new Promise(r => setTimeout(r, 1));
done(performance.now() - start);"""

RUNS = [
    ("the default table", {}, "table", []),
    ("one deck, 200,000 shuffles", {"row": "cards", "deck": "1", "seed": "1"}, "deal",
     ["--cards", "--deck", "1", "--seed", "1"]),
    ("one deck exactly, --pairs", {"row": "cards", "deck": "1", "exact": "on", "pairs": "on"},
     "deal", ["--cards", "--deck", "1", "--exact", "--pairs"]),
]


def browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ["--headless=new", "--disable-gpu", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--user-data-dir=" + profile]:
        options.add_argument(argument)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium will not start as root without it
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def tool_time(options):
    start = time.monotonic()
    subprocess.run([odds, *options], check=True, capture_output=True)
    return 1000 * (time.monotonic() - start)


with tempfile.TemporaryDirectory() as profile:
    driver = browser(profile)
    driver.set_script_timeout(300)
    try:
        ready = []
        for i in range(rounds + 1):
            driver.get("file://" + page)
            ready_time = WebDriverWait(driver, 20, 0.01).until(lambda d: d.execute_script(READY))
            if i >= 1:  # the first round warms the browser's caches
                ready.append(ready_time)
        print("odds page: %s, %d bytes" % (page, os.path.getsize(page)))
        print("  engine ready from disk: median %.1f ms (%.1f to %.1f) of %d"
              % (statistics.median(ready), min(ready), max(ready), rounds))
        for what, fields, task, options in RUNS:
            took = driver.execute_async_script(ANSWER, fields, task)
            print("  %-28s in the page %8.0f ms, the tool %6.0f ms"
                  % (what, took, tool_time(options)))
    finally:
        driver.quit()
