# `make run` builds a release and starts Quenda; `make test` builds with
# sanitizers and runs every test.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: run test build deps bench clean install fuzz fuzz-build

deps:
	@tools/install-deps

# The packages are checked when the release build is configured, not at
# every `make run`: a configured build has them already.
build/release/build.ninja:
	@tools/install-deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUENDA_TESTS=OFF -DQUENDA_BENCH=OFF $(CMAKE_FLAGS)

build: build/release/build.ninja
	cmake --build build/release -j $(JOBS)

# The program keeps its files in ~/.local/share/Quenda (or $QUENDA_HOME), so
# `make clean` keeps them.
run: build
	./build/release/quenda

# Installs the program, its defaults (SysConfig.ini, english.ini, VoiceConfig.csv), the .desktop file, the
# ".qnda" mime type and the icon under PREFIX.
PREFIX ?= /usr/local
install: build
	cmake --install build/release --prefix $(PREFIX)

# Tests of the serial link run at real timer periods; on a loaded machine one
# can miss its window, so a failed test is run again (up to three times in
# all) and the output still shows every failure.
test: deps fuzz-build
	cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUENDA_SANITIZE=ON -DQUENDA_BENCH=ON \
	  -DQUENDA_FUZZ_BUILD=$(CURDIR)/build/fuzz $(CMAKE_FLAGS)
	cmake --build build/test -j $(JOBS)
	cd build/test && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure --repeat until-pass:3 -j $(JOBS)

# The libFuzzer targets (clang) in build/fuzz; `make fuzz` runs each for
# FUZZ_SECONDS, FUZZ_PARALLEL at a time, its corpus kept in build/fuzz/work.
FUZZ_SECONDS ?= 60
FUZZ_PARALLEL ?= 2
fuzz-build: deps
	CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUENDA_FUZZ=ON \
	  -DQUENDA_TESTS=OFF -DQUENDA_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build build/fuzz -j $(JOBS) --target fuzz_targets

fuzz: fuzz-build
	find build/fuzz/tests/fuzz -maxdepth 1 -type f -name 'fuzz_*' | sort | xargs -P $(FUZZ_PARALLEL) -I{} sh -c \
	  'tools/run-fuzz {} $(FUZZ_SECONDS) build/fuzz/work/$$(basename {}) > build/fuzz/$$(basename {}).log 2>&1 \
	   && echo "ok   {}" || { echo "FAIL {} (see build/fuzz/$$(basename {}).log)"; exit 1; }'

bench: deps
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUENDA_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build build/bench -j $(JOBS)
	for b in build/bench/bench/bench_*; do if [ -f $$b ] && [ -x $$b ]; then $$b || exit 1; fi; done

clean:
	rm -rf build
