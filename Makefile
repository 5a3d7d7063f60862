# Thin wrapper around CMake; everything builds into build/.
BUILD := build
JOBS  ?= $(shell nproc)
MAKEFLAGS += --no-print-directory

.PHONY: all deps build test run clean screenshot bench

all: build

deps:
	@scripts/install-deps

$(BUILD)/CMakeCache.txt: | deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: deps $(BUILD)/CMakeCache.txt
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

run: build
	@$(BUILD)/src/app/tolvane

clean:
	@rm -rf $(BUILD)

screenshot: build
	@scripts/screenshot $(BUILD)/src/app/tolvane screenshots

bench: build
	@$(BUILD)/bench/odds_bench
