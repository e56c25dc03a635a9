# Two builds from one tree: build/linux (native) and build/win32 (i686 mingw, run under Wine).
# Beside them for the tests: build/linux-asan (AddressSanitizer and UndefinedBehaviorSanitizer)
# and build/fuzz (the readers' libFuzzer targets, clang).
JOBS ?= $(shell nproc)
LINUX_DIR := build/linux
WIN32_DIR := build/win32
ASAN_DIR := build/linux-asan
FUZZ_DIR := build/fuzz
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The sanitizer build is for finding faults, not for speed: unoptimised, line tables only, so
# that it builds in a fraction of the time (the SVG reader's templates dominate every build).
ASAN_CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE= "-DCMAKE_CXX_FLAGS=-O0 -g1" "-DCMAKE_C_FLAGS=-O0 -g1"
# How long `make soak` fuzzes each reader, in seconds.
FUZZ_SECONDS ?= 60

.PHONY: all deps linux win32 test test-linux test-win32 demo clean install
.PHONY: linux-asan test-asan test-valgrind fuzz test-fuzz validate soak mutants dist bench

all: linux win32

deps:
	@bash scripts/install-deps

linux: deps
	cmake -S . -B $(LINUX_DIR) $(CMAKE_FLAGS)
	cmake --build $(LINUX_DIR) -j $(JOBS)

win32: deps
	cmake -S . -B $(WIN32_DIR) $(CMAKE_FLAGS) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-i686.cmake
	cmake --build $(WIN32_DIR) -j $(JOBS)

# The benchmarks, in the very build that `make linux` gives (build/linux, RelWithDebInfo), so
# that their figures are those of the programs users run. They are built only here: `make linux`
# leaves them out even once they are configured.
BENCH_TARGETS := flatten_bench export_bench make_drawing side_by_side
bench: deps
	cmake -S . -B $(LINUX_DIR) $(CMAKE_FLAGS) -DGRIFONET_BENCH=ON
	cmake --build $(LINUX_DIR) -j $(JOBS) --target $(BENCH_TARGETS) grifonet-host

# The tests of each build also read the other build's module.
test-linux: linux win32
	cd $(LINUX_DIR) && ctest --output-on-failure -j $(JOBS)

test-win32: win32 linux
	cd $(WIN32_DIR) && ctest --output-on-failure -j $(JOBS)

# Any report of a sanitizer fails the program that gave it. The leak checker unwinds slowly
# but fully, so that a leak in the module (unloaded by then) is still traced to its caller.
# Its one suppression is fontconfig's cache, which the PNG previews fill through cairo and the
# text of SVG drawings through Pango, and which that library keeps until the process ends.
LSAN_SUPPRESSIONS := $(ASAN_DIR)/lsan.supp
SANITIZER_ENV := ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:fast_unwind_on_malloc=0:detect_stack_use_after_return=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/$(LSAN_SUPPRESSIONS) UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

linux-asan: deps
	cmake -S . -B $(ASAN_DIR) $(ASAN_CMAKE_FLAGS) -DGRIFONET_SANITIZE=ON
	cmake --build $(ASAN_DIR) -j $(JOBS)
	printf 'leak:libfontconfig.so\n' > $(LSAN_SUPPRESSIONS)

# Every test again in the sanitizer build, the fault sweeps and the races among them.
test-asan: linux-asan linux win32
	cd $(ASAN_DIR) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS)

# The module's main roads under valgrind's memcheck.
test-valgrind: linux
	bash tests/valgrind/memcheck $(LINUX_DIR)

fuzz: deps
	cmake -S fuzz -B $(FUZZ_DIR) -DCMAKE_CXX_COMPILER=clang++-14
	cmake --build $(FUZZ_DIR) -j $(JOBS)

# Each fuzz target over its seeds, so that none can rot.
test-fuzz: fuzz
	bash fuzz/run-fuzzers $(FUZZ_DIR) 0

# The validator's quick form on both builds; the Windows one under Wine, on a drive C whose
# companion's folder holds no companion (every export would start it).
validate: linux win32
	$(LINUX_DIR)/grifonet-host validate $(LINUX_DIR)/GrifonetAi_CS4_CS5.aip --quick
	rm -rf $(WIN32_DIR)/wineprefix/drive_c/GrifonetAi
	scripts/wine-run $(CURDIR)/$(WIN32_DIR)/wineprefix $(WIN32_DIR)/grifonet-host.exe validate \
	  "Z:$(CURDIR)/$(WIN32_DIR)/GrifonetAi_CS4_CS5.aip" --quick

test: test-linux test-win32 test-asan test-valgrind test-fuzz validate

# The long form: the validator's long form on both builds (bigger drawings, more seeds, a
# thousand races, a million segments), then every fuzz target for FUZZ_SECONDS.
soak: linux win32 fuzz
	$(LINUX_DIR)/grifonet-host validate $(LINUX_DIR)/GrifonetAi_CS4_CS5.aip
	rm -rf $(WIN32_DIR)/wineprefix/drive_c/GrifonetAi
	scripts/wine-run $(CURDIR)/$(WIN32_DIR)/wineprefix $(WIN32_DIR)/grifonet-host.exe validate \
	  "Z:$(CURDIR)/$(WIN32_DIR)/GrifonetAi_CS4_CS5.aip"
	bash fuzz/run-fuzzers $(FUZZ_DIR) $(FUZZ_SECONDS)

# Not part of test: faults planted in the module one at a time (scripts/mutants.tsv), each
# rebuilt in a scratch copy of the tree (Linux build), and what caught it, the tests or the
# validator.
mutants: deps
	JOBS=$(JOBS) bash scripts/mutants

demo: linux win32
	bash scripts/demo

# The Linux build's grifonet-host into PREFIX/bin, the module and the stand-in companion into
# PREFIX/lib/grifonet, where the installed program finds them.
PREFIX ?= /usr/local
install: linux
	cmake --install $(LINUX_DIR) --prefix $(PREFIX)

# The release files in dist/: the Windows installer (made by the Windows build), a zip archive
# with the module, a read-me for installing it by hand and the licence, and their SHA-256 sums.
dist: win32
	bash installer/make-dist $(WIN32_DIR) dist

clean:
	rm -rf build
