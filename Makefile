# Thin wrapper around CMake; everything builds into build/.
BUILD := build
ASAN_BUILD := build-asan
SANITIZER_ENV := ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizers/lsan.supp:print_suppressions=0
JOBS  ?= $(shell nproc)
MAKEFLAGS += --no-print-directory

.PHONY: all deps build test sanitized-test stress memcheck run install package clean screenshot bench

all: build

deps:
	@scripts/install-deps

$(BUILD)/CMakeCache.txt: | deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: deps $(BUILD)/CMakeCache.txt
	@cmake --build $(BUILD) -j $(JOBS)

# The suite twice: a plain build, then one under AddressSanitizer and UBSan.
test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	@echo "== again under AddressSanitizer and UndefinedBehaviorSanitizer =="
	@$(MAKE) sanitized-test

sanitized-test: deps $(ASAN_BUILD)/CMakeCache.txt
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@$(SANITIZER_ENV) ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

$(ASAN_BUILD)/CMakeCache.txt: | deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTOLVANE_SANITIZE=ON \
		-DTOLVANE_STRESS_EVENTS=5000 >/dev/null

# valgrind memcheck over the chain model's tests and the window's: no errors, no definite leaks.
MEMCHECK := valgrind -q --leak-check=full --errors-for-leak-kinds=definite \
	--show-leak-kinds=definite --error-exitcode=1
memcheck: build
	@$(MEMCHECK) $(BUILD)/tests/chain/chain_tests
	@for t in ttolvane_test tradiogroup_test ttolvane_stress_test; do \
		QT_QPA_PLATFORM=offscreen TOLVANE_STRESS_EVENTS=300 $(MEMCHECK) $(BUILD)/tests/udraw/$$t -silent \
			|| exit 1; \
	done
	@echo "memcheck: no errors, no definite leaks"

# The window under the full count of random events.
stress: build
	@QT_QPA_PLATFORM=offscreen QTEST_FUNCTION_TIMEOUT=1800000 TOLVANE_STRESS_EVENTS=100000 \
		$(BUILD)/tests/udraw/ttolvane_stress_test

run: build
	@$(BUILD)/src/app/tolvane

# cmake --install to PREFIX, /usr/local unless told otherwise.
PREFIX ?= /usr/local
install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

package: build
	@cd $(BUILD) && cpack -G DEB >/dev/null && ls $(CURDIR)/$(BUILD)/tolvane_*.deb

clean:
	@rm -rf $(BUILD) $(ASAN_BUILD)

screenshot: build
	@scripts/screenshot $(BUILD)/src/app/tolvane screenshots

# Start-up and memory against a bare Qt window, one command, and the odds.
bench: build
	@scripts/with-xvfb sh -c '$(BUILD)/bench/startup_bench $(BUILD)/src/app/tolvane $(BUILD)/bench/barewindow 40 \
		&& $(BUILD)/bench/command_bench'
	@$(BUILD)/bench/odds_bench
