# Entry points: `make run` and `make test` do all set-up on a fresh Debian machine.
BUILD_DIR ?= build
ASAN_DIR ?= build-asan
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 30
FUZZ_SEED ?= 1
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
ARGS ?=
CMAKE_FLAGS ?=
# ccache hits across clones in different folders.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := true

# CI builds each tree once, from nothing: every target compiles its sources in batches. Locally
# only the test programs do, so a change to a library recompiles one source (UNITY=ON for all).
ifeq ($(CI),true)
CMAKE_FLAGS += -DCORVANS_WERROR=ON
UNITY ?= ON
endif
UNITY ?= OFF

.PHONY: all setup configure build run test test-sanitize fuzz bench bench-game format clean

all: build

setup:
	@bash scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DCORVANS_UNITY=$(UNITY) $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/app/corvans $(ARGS)

test: build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer, its sources compiled in
# batches (the instrumented build is the slowest to compile, and is rarely rebuilt a file at a time).
test-sanitize: setup
	@cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCORVANS_SANITIZE=ON -DCORVANS_BENCH=OFF \
		-DCORVANS_UNITY=ON $(CMAKE_FLAGS) > /dev/null
	@cmake --build $(ASAN_DIR) -j $(JOBS)
	@ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --test-dir $(ASAN_DIR) --output-on-failure -j $(JOBS)

# The libFuzzer targets of fuzz/, built with clang-14 in their own folder (the g++ build is
# untouched) and run for FUZZ_SECONDS each.
fuzz: setup
	@cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
		-DCORVANS_FUZZ=ON -DCORVANS_TESTS=OFF -DCORVANS_BENCH=OFF -DCORVANS_UNITY=ON > /dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_nrbf fuzz_json_record fuzz_remote_values fuzz_replay
	@FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_SEED=$(FUZZ_SEED) bash fuzz/run.sh $(FUZZ_DIR)

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do $$b; done

# The whole game's frame budget for a fixed seed beside its targets (scripts/bench-game.sh);
# BENCH_ARGS go to the script, e.g. BENCH_ARGS="--runs 3 -- --autoplay".
BENCH_ARGS ?=
bench-game: build
	@BUILD_DIR=$(BUILD_DIR) bash scripts/bench-game.sh $(BENCH_ARGS)

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(FUZZ_DIR)
