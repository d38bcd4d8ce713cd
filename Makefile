# Every step anyone (and CI) runs: `make run` and `make test` install what is
# missing, build, and then start the app or run every test.
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 600
FUZZERS := progress content photo
# The shared JSON conformance suite, read beside the JSON seeds when present.
JSON_SUITE ?= $(CURDIR)/../shared/testdata/jsontestsuite
JOBS ?= $(shell nproc)
# The long runs of make monkey and make soak (make test runs short ones).
MONKEY_SEEDS ?= 1 2 3 4
MONKEY_EVENTS ?= 10000
MONKEY_KILLS ?= 200
SOAK_ROUNDS ?= 300
ASAN_ENV := ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
# A long run is one test function: Qt Test's watchdog would end it at 5 minutes.
LONG_RUN := QT_QPA_PLATFORM=offscreen QTEST_FUNCTION_TIMEOUT=86400000

.PHONY: all setup configure build run package test test-main asan-build test-asan test-fuzz fuzz-build fuzz fuzz-merge monkey soak format-check bench gallery format clean

all: build

setup:
	bash scripts/setup.sh

configure: setup
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/maralume

# The Debian package of the app, build/maralume_VERSION_ARCH.deb.
package: build
	cmake --build $(BUILD) -j $(JOBS) --target package

test: format-check test-main test-asan test-fuzz

# The tracked sources as clang-format writes them, so style never drifts.
format-check: setup
	@files=$$(git ls-files '*.cpp' '*.h' 2>/dev/null); \
	if [ -n "$$files" ]; then clang-format --dry-run --Werror $$files && echo "formatting: clean"; fi

# The package is built first: its tests unpack it and run the installed app.
test-main: package
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Core and its tests, and the app with the tests that drive it (a short monkey
# seed, kills at random moments, a disk that fills up), under AddressSanitizer
# and UndefinedBehaviorSanitizer.
asan-build: setup
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMARALUME_SANITIZE=ON >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)

test-asan: asan-build
	cd $(ASAN_BUILD) && $(ASAN_ENV) ctest --output-on-failure -j $(JOBS)

# The seeded monkey over the app built with ASan and UBSan: each of
# MONKEY_SEEDS for MONKEY_EVENTS events, all at once, and MONKEY_KILLS kills at
# random moments beside them; logs in $(ASAN_BUILD)/logs.
monkey: asan-build
	@cd $(ASAN_BUILD) && mkdir -p logs && pids=; \
	for s in $(MONKEY_SEEDS); do \
	  $(LONG_RUN) $(ASAN_ENV) MONKEY_SEEDS=$$s MONKEY_EVENTS=$(MONKEY_EVENTS) \
	    ./monkey_test the_monkey_walks_the_app_without_a_fault >logs/monkey_$$s.log 2>&1 & \
	  pids="$$pids $$!"; echo "seed $$s: pid $$!, log $(ASAN_BUILD)/logs/monkey_$$s.log"; \
	done; \
	$(LONG_RUN) $(ASAN_ENV) MONKEY_SEEDS="$(firstword $(MONKEY_SEEDS))" \
	  MONKEY_KILLS=$(MONKEY_KILLS) ./monkey_test killed_at_any_moment_it_restarts_whole \
	  >logs/kills.log 2>&1 & pids="$$pids $$!"; echo "kills: pid $$!, log $(ASAN_BUILD)/logs/kills.log"; \
	failed=0; for p in $$pids; do wait $$p || failed=1; done; \
	grep -h -E '^(QINFO|FAIL)' logs/monkey_*.log logs/kills.log; exit $$failed

# SOAK_ROUNDS rounds in one run of the app: memory and objects after the first 20.
soak: build
	cd $(BUILD) && $(LONG_RUN) SOAK_ROUNDS=$(SOAK_ROUNDS) ./soak_test

# The loaders' fuzzers (clang, libFuzzer, ASan and UBSan) in their own build.
fuzz-build: setup
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARALUME_FUZZ=ON >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

# Each fuzzer for 30 seconds, all at once, over the committed seeds.
test-fuzz: fuzz-build
	cd $(FUZZ_BUILD) && ctest --output-on-failure -j 3

# Each fuzzer for FUZZ_SECONDS, all at once. New corpus entries are kept in
# $(FUZZ_BUILD)/corpus/NAME (outside git; `make fuzz-merge` adds the ones that
# reach new code to tests/fuzz/NAME), crashes in $(FUZZ_BUILD)/crashes/NAME.
fuzz: fuzz-build
	@cd $(FUZZ_BUILD) && pids=; for f in $(FUZZERS); do \
	  mkdir -p corpus/$$f crashes/$$f logs; extra=; \
	  if [ $$f != photo ] && [ -d "$(JSON_SUITE)" ]; then extra="$(JSON_SUITE)"; fi; \
	  ./fuzz_$$f $$(cat fuzz_$$f.options) -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=crashes/$$f/ corpus/$$f ../tests/fuzz/$$f $$extra >logs/$$f.log 2>&1 & \
	  pids="$$pids $$!"; echo "fuzz_$$f: pid $$!, log $(FUZZ_BUILD)/logs/$$f.log"; \
	done; failed=0; \
	for p in $$pids; do wait $$p || failed=1; done; \
	for f in $(FUZZERS); do \
	  echo "fuzz_$$f: $$(grep -ho 'stat::number_of_executed_units: [0-9]*' logs/$$f.log | tail -1)"; \
	  ls crashes/$$f | sed "s|^|  crash: $(FUZZ_BUILD)/crashes/$$f/|"; \
	done; exit $$failed

fuzz-merge: fuzz-build
	cd $(FUZZ_BUILD) && for f in $(FUZZERS); do \
	  ./fuzz_$$f $$(cat fuzz_$$f.options) -merge=1 ../tests/fuzz/$$f corpus/$$f || exit 1; \
	done

bench: build
	for b in $(BUILD)/bench_*; do $$b; done

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
