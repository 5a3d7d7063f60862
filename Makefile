# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Thin wrapper around CMake's presets (CMakePresets.json), which hold every flag: it
# builds into build/ (default), with build-check/ for the edit-and-test loop (check),
# build-asan/ for the sanitizers (sanitize) and build-bench/ for the benchmarks (bench).
# The folders here are the presets' own.
BUILD := build
CHECK_BUILD := build-check
ASAN_BUILD := build-asan
BENCH_BUILD := build-bench
JOBS  ?= $(shell nproc)
MAKEFLAGS += --no-print-directory

.PHONY: all deps-run deps-format deps-check deps-test deps-bench configure-run configure-test programs build check \
	test sanitized-test stress memcheck run install package clean screenshot bench format \
	format-check test-debian13 test-debian12 windows web web-run

all: build

deps-run:
	@scripts/install-deps run
deps-format:
	@scripts/install-deps format
deps-check:
	@scripts/install-deps check
deps-test:
	@scripts/install-deps test
deps-bench:
	@scripts/install-deps bench

# make run configures without the tests, so it needs none of their packages; once the
# tests are configured the build tree keeps them.
# The presets make the compiler's warnings errors; scripts/no-warnings fails every
# configure and build step on any other warning too: CMake's, the linker's, moc's.
QUIET_CMAKE := scripts/no-warnings cmake --log-level=WARNING
configure-run: deps-run
	@[ -f $(BUILD)/CMakeCache.txt ] || $(QUIET_CMAKE) --preset default -DBUILD_TESTING=OFF
configure-test: deps-test
	@grep -qs '^BUILD_TESTING:BOOL=ON' $(BUILD)/CMakeCache.txt || $(QUIET_CMAKE) --preset default

# Only the two programs and the window's icon.
programs: configure-run
	@scripts/no-warnings cmake --build --preset default -j $(JOBS) --target tolvane tolvane-odds

build: configure-test
	@scripts/no-warnings cmake --build --preset default -j $(JOBS)

# The edit-and-test loop: the format, then the core's and the Qt window's tests, offscreen,
# in a tree of its own that needs no display, screen reader, desktop checkers or Windows
# tools: only the compiler, CMake, Qt, the formatter and the test frameworks.
check: format-check $(CHECK_BUILD)/CMakeCache.txt
	@scripts/no-warnings cmake --build --preset check -j $(JOBS)
	@ctest --preset check -j $(JOBS)

$(CHECK_BUILD)/CMakeCache.txt: | deps-check
	@$(QUIET_CMAKE) --preset check

# The C++ sources in the house style of .clang-format.
FORMATTED = $(shell git ls-files '*.cpp' '*.h')
format: deps-format
	@clang-format-19 -i $(FORMATTED)
format-check: deps-format
	@clang-format-19 --dry-run --Werror $(FORMATTED) || \
		{ echo "format-check: run 'make format'" >&2; exit 1; }

# The full run: the plain suite, then again under AddressSanitizer and UBSan, which
# leave out the desktop tests (reuse, the .deb, lintian): no sanitizer sees into them.
test: format-check build
	@ctest --preset default -j $(JOBS)
	@echo "== again under AddressSanitizer and UndefinedBehaviorSanitizer =="
	@$(MAKE) sanitized-test

# The README's two commands on a fresh Debian 13 (or 12) minbase system made in the build
# tree; needs root. CI runs make test on this machine alone.
test-debian13:
	@scripts/install-deps fresh-debian
	@scripts/fresh-debian-test trixie $(CURDIR)/$(BUILD)
test-debian12:
	@scripts/install-deps fresh-debian
	@scripts/fresh-debian-test bookworm $(CURDIR)/$(BUILD)

# The sanitize test preset carries the sanitizers' options and leaves out the desktop tests
# and the busy ones (Orca's keys beside busy loops, which check timing, not memory).
sanitized-test: deps-test $(ASAN_BUILD)/CMakeCache.txt
	@scripts/no-warnings cmake --build --preset sanitize -j $(JOBS)
	@ctest --preset sanitize -j $(JOBS)

$(ASAN_BUILD)/CMakeCache.txt: | deps-test
	@$(QUIET_CMAKE) --preset sanitize

# valgrind over the core's and the Qt face's test programs, picked by their labels (the
# smoke tests are scripts, the stress test runs apart): no errors, no
# definite leaks. The stress test runs apart, with fewer events; both take valgrind's
# flags from TOLVANE_VALGRIND_OPTIONS in the build's cache.
memcheck: build
	@ctest --test-dir $(BUILD) -T memcheck -L 'unit|qt' -LE 'stress|smoke' -j $(JOBS) --output-on-failure
	@QT_QPA_PLATFORM=offscreen TOLVANE_STRESS_EVENTS=300 valgrind \
		$$(sed -n 's/^TOLVANE_VALGRIND_OPTIONS:STRING=//p' $(BUILD)/CMakeCache.txt) \
		$(BUILD)/tests/udraw/ttolvane_stress_test -silent
	@echo "memcheck: no errors, no definite leaks"

# The window under the full count of random events.
stress: build
	@QT_QPA_PLATFORM=offscreen QTEST_FUNCTION_TIMEOUT=1800000 TOLVANE_STRESS_EVENTS=100000 \
		$(BUILD)/tests/udraw/ttolvane_stress_test

run: programs
	@$(BUILD)/src/app/tolvane

# cmake --install to PREFIX, /usr/local unless told otherwise.
PREFIX ?= /usr/local
install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

package: build
	@cd $(BUILD) && cpack -G DEB >/dev/null && ls $(CURDIR)/$(BUILD)/tolvane_*.deb

# tolvane.exe, its installer and its zip, cross-built into build/windows/.
windows: configure-test
	@scripts/no-warnings cmake --build --preset default -j $(JOBS) --target windows
	@ls $(CURDIR)/$(BUILD)/windows/src/windows/tolvane.exe \
		$(CURDIR)/$(BUILD)/windows/tolvane-*-setup.exe $(CURDIR)/$(BUILD)/windows/tolvane-*-windows.zip

# The page, cross-built with Debian's emscripten into build/web/: tolvane.html, one file
# that works opened from disk, and server/, the same page as files for a web server; and
# tolvane-odds.html, the odds as a page, one file too.
web: configure-test
	@scripts/no-warnings cmake --build --preset default -j $(JOBS) --target web
	@ls $(CURDIR)/$(BUILD)/web/tolvane.html $(CURDIR)/$(BUILD)/web/server/index.html \
		$(CURDIR)/$(BUILD)/web/tolvane-odds.html

# The page opened in this machine's browser.
web-run: web
	@xdg-open $(CURDIR)/$(BUILD)/web/tolvane.html

clean:
	@rm -rf $(BUILD) $(CHECK_BUILD) $(ASAN_BUILD) $(BENCH_BUILD)

screenshot: build
	@scripts/screenshot $(BUILD)/src/app/tolvane screenshots

# Start-up and memory against two baseline windows, one command, and the odds, in a
# build of their own: the benchmarks stay out of the tested build. Then how soon Orca
# speaks each outcome, over ten runs, and the tables of dealt decks (docs/odds.md,
# linked from the README) against the tool, too slow for make test. The page's start-up
# from disk against a bare page, and its commands, in headless Chromium; the odds page's
# start-up and answers beside the tool's.
bench: deps-bench
	@[ -f $(BENCH_BUILD)/CMakeCache.txt ] || $(QUIET_CMAKE) --preset bench
	@scripts/no-warnings cmake --build --preset bench -j $(JOBS)
	@scripts/with-xvfb sh -c '$(BENCH_BUILD)/bench/startup_bench -n 60 $(BENCH_BUILD)/src/app/tolvane \
		$(BENCH_BUILD)/bench/textwindow $(BENCH_BUILD)/bench/barewindow \
		&& $(BENCH_BUILD)/bench/command_bench'
	@$(BENCH_BUILD)/bench/odds_bench
	@$(MAKE) windows >/dev/null
	@bench/windows/wine-startup.sh $(BUILD)/windows $(BUILD)/tests/windows/wineprefix
	@$(MAKE) web >/dev/null
	@bench/web/page_startup.py $(BUILD)/web/tolvane.html
	@bench/web/odds_page.py $(BUILD)/web/tolvane-odds.html $(BENCH_BUILD)/src/oddstool/tolvane-odds
	@bench/orca_timing.py $(BENCH_BUILD)/src/app/tolvane
	@tests/oddstool/tolvane-odds-readme.sh $(BENCH_BUILD)/src/oddstool/tolvane-odds README.md all
