# The two everyday commands, and the benchmarks. Each first installs what is missing.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: setup build run test bench sanitize fuzz clean

setup:
	@bash scripts/setup.sh

build: setup
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/kleditor

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: setup
	@cmake -S . -B $(BUILD)-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKL_BUILD_TESTS=OFF >/dev/null
	@cmake --build $(BUILD)-release -j $(JOBS) --target kl_bench kl_bigscript_bench
	@# The filter must not hide how the benchmark program ended: a crash fails the run.
	bash -o pipefail -c "$(BUILD)-release/bin/kl_bench 2>&1 | grep -v 'Library was built as DEBUG'"
	$(BUILD)-release/bin/kl_bigscript_bench

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize:
	@$(MAKE) test BUILD=build-asan CMAKE_FLAGS="-DCMAKE_BUILD_TYPE=Debug -DKL_SANITIZE=ON -DKL_BUILD_BENCH=OFF"

# The differential fuzzers under AddressSanitizer and UndefinedBehaviorSanitizer, both targets side
# by side for DURATION seconds each (make fuzz DURATION=600). A failing case is written, shrunk, to
# build-asan/fuzz-findings; `build-asan/bin/kl_fuzz --replay FILE` runs it again.
DURATION ?= 60
fuzz: setup
	@cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKL_SANITIZE=ON -DKL_BUILD_BENCH=OFF >/dev/null
	@cmake --build build-asan -j $(JOBS) --target kl_fuzz
	@cd build-asan && export QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=suppressions=$(CURDIR)/tests/e2e/lsan.supp; \
	  bin/kl_fuzz --target storage --seconds $(DURATION) --seed $$(date +%s) --out fuzz-findings & storage=$$!; \
	  bin/kl_fuzz --target field --seconds $(DURATION) --seed $$(date +%s) --out fuzz-findings & field=$$!; \
	  status=0; wait $$storage || status=1; wait $$field || status=1; exit $$status

clean:
	rm -rf $(BUILD) $(BUILD)-release build-asan
