# Two commands do everything on a fresh Debian machine: `make run` and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
# Twice as many tests as cores: most of the long tests wait on time-outs and local servers,
# not on the processor.
TEST_JOBS ?= $(shell echo $$(( $(JOBS) * 2 )))
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test bench asan fuzz crash-trials package install-check clean

all: build

deps:
	@bash tools/scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/bin/kestrix

# After the tests: no gateway key or access token the tests use shows up in anything they printed.
test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(TEST_JOBS)
	@bash tools/scripts/check-secrets.sh $(BUILD_DIR)

bench: build
	@for b in $(BUILD_DIR)/bin/bench_*; do echo "== $$b"; $$b; done

# The Debian package, in $(BUILD_DIR)/package/.
package: build
	@rm -f $(BUILD_DIR)/package/kestrix_*.deb
	@cmake --build $(BUILD_DIR) --target package

# Unpacks the package into a temporary root (no installation on this machine) and runs the
# installed programs from there.
install-check: package
	@bash tools/scripts/install-check.sh $(BUILD_DIR)/package

# The sanitizer build lives in its own folder so that it never mixes with the plain one.
# Undefined behaviour fails the run instead of only printing a warning.
# Line tables at -O1 are all a sanitizer report needs for its stack; full debug information at
# -O2 would cost far more compiler time for every file.
asan:
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 $(MAKE) test BUILD_DIR=build-asan TEST_JOBS=$(JOBS) CMAKE_FLAGS="-DKESTRIX_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo '-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG' '-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG' -DKESTRIX_BUILD_BENCH=OFF"

# The fuzz targets in their own build folder (clang with AddressSanitizer, UndefinedBehaviorSanitizer
# and libFuzzer), each run for FUZZ_SECONDS (default 60). Not part of make test, which replays
# the seeds and the inputs that once failed through the same harnesses.
fuzz:
	@FUZZ_SECONDS=$(or $(FUZZ_SECONDS),60) JOBS=$(JOBS) bash tools/scripts/fuzz.sh

# Kills the command-line tool at random moments while it saves a parts list and checks that the
# list still opens and lost nothing saved before (CRASH_TRIALS, default 100).
crash-trials: build
	@CRASH_TRIALS=$(or $(CRASH_TRIALS),100) BUILD_DIR=$(BUILD_DIR) bash tools/scripts/crash-trials.sh

clean:
	rm -rf $(BUILD_DIR)
