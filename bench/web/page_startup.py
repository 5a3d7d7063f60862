#!/usr/bin/python3
# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""page_startup.py PAGE [ROUNDS]: how soon the page shows its window opened from disk,
against a bare page with its one button, the two taking turns in one headless Chromium;
how soon the page takes a click; and how long its commands take inside it."""
import os
import statistics
import sys
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

page = os.path.abspath(sys.argv[1])
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 30
bare = os.path.join(os.path.dirname(os.path.abspath(__file__)), "barepage.html")

PAINTED = """return performance.getEntriesByType('paint')
    .filter(e => e.name === 'first-contentful-paint').map(e => e.startTime)[0] ?? null"""
# The module's start, timed by the page itself from the navigation.
READY = "return document.documentElement.dataset.ready === 'true' ? performance.now() : null"
# Timed after one chain walked and dropped, so that the canvas is made and the code warm.
COMMANDS = """const times = {};
Module._B_TolvaneClick(); Module._B_walkClick(); Module._BitBtn2Click();
for (const handler of ['B_TolvaneClick', 'B_walkClick', 'BitBtn2Click']) {
  const each = [];
  for (let i = 0; i < 200; ++i) {
    if (handler === 'BitBtn2Click' && i % 50 === 0) Module._B_TolvaneClick();
    const start = performance.now();
    Module['_' + handler]();
    each.push(performance.now() - start);
  }
  each.sort((a, b) => a - b);
  times[handler] = [each[100], each[180], each[199]];
}
return times;"""


def browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ["--headless=new", "--disable-gpu", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--user-data-dir=" + profile, "--window-size=800,650"]:
        options.add_argument(argument)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium will not start as root without it
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def painted(driver, url):
    driver.get(url)
    return WebDriverWait(driver, 20, 0.01).until(lambda d: d.execute_script(PAINTED))


def spread(values):
    return "median %.1f ms (%.1f to %.1f)" % (statistics.median(values), min(values), max(values))


with tempfile.TemporaryDirectory() as profile:
    driver = browser(profile)
    try:
        pages, bares, ready = [], [], []
        for i in range(rounds + 2):
            page_time = painted(driver, "file://" + page)
            ready_time = WebDriverWait(driver, 20, 0.01).until(lambda d: d.execute_script(READY))
            bare_time = painted(driver, "file://" + bare)
            if i >= 2:  # the first rounds warm the browser's caches
                pages.append(page_time)
                ready.append(ready_time)
                bares.append(bare_time)
        driver.get("file://" + page)
        WebDriverWait(driver, 20).until(lambda d: d.execute_script(READY))
        commands = driver.execute_script(COMMANDS)
    finally:
        driver.quit()

ratios = [p / b for p, b in zip(pages, bares)]
print("page: %s, %d bytes, %d rounds taking turns with the bare page"
      % (page, os.path.getsize(page), rounds))
print("  window shown (first contentful paint): %s" % spread(pages))
print("  bare page with one button:             %s" % spread(bares))
print("  ratio, round by round: median %.2f (%.2f to %.2f)"
      % (statistics.median(ratios), min(ratios), max(ratios)))
print("  module running, takes clicks:          %s" % spread(ready))
for handler, (median, tenth, slowest) in commands.items():
    print("  %-15s in the page: median %.2f ms, 9 in 10 within %.2f ms, slowest %.2f ms of 200"
          % (handler, median, tenth, slowest))
