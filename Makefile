# Two builds from one tree: build/linux (native) and build/win32 (i686 mingw, run under Wine).
JOBS ?= $(shell nproc)
LINUX_DIR := build/linux
WIN32_DIR := build/win32
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps linux win32 test test-linux test-win32 demo clean

all: linux win32

deps:
	@bash scripts/install-deps

linux: deps
	cmake -S . -B $(LINUX_DIR) $(CMAKE_FLAGS)
	cmake --build $(LINUX_DIR) -j $(JOBS)

win32: deps
	cmake -S . -B $(WIN32_DIR) $(CMAKE_FLAGS) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-i686.cmake
	cmake --build $(WIN32_DIR) -j $(JOBS)

# The tests of each build also read the other build's module.
test-linux: linux win32
	cd $(LINUX_DIR) && ctest --output-on-failure -j $(JOBS)

test-win32: win32 linux
	cd $(WIN32_DIR) && ctest --output-on-failure -j $(JOBS)

test: test-linux test-win32

demo: linux win32
	bash scripts/demo

clean:
	rm -rf build
