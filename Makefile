# The two commands of the README: `make run` and `make test`. Both install
# what is missing first.

BUILD_DIR ?= build
BUILD_TYPE ?= Release
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)

# CI builds in a fresh clone: a base directory keeps ccache's keys relative.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := true

ifeq ($(CI),true)
CMAKE_FLAGS += -DVELLUMO_WERROR=ON
endif

.PHONY: all setup configure build run demo install test test-asan bench format clean

all: build

setup:
	@scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# Starts the application. Qt's notice about a missing runtime folder is
# filtered by the program itself.
run: build
	@$(BUILD_DIR)/host/vellumo

# A sample project drawn and exported without a window.
demo: build
	@$(BUILD_DIR)/cli/vellumo-cli demo --out $(BUILD_DIR)/demo
	@echo "The sample project's pages are in $(BUILD_DIR)/demo; see 'vellumo-cli --help' for more."

# Installs the program, its assets, the desktop entry and the icons under
# PREFIX (default /usr/local).
PREFIX ?= /usr/local
install: build
	@cmake --install $(BUILD_DIR) --prefix $(PREFIX)

test: build
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

test-asan:
	@$(MAKE) test BUILD_DIR=build-asan BUILD_TYPE=Debug CMAKE_FLAGS="$(CMAKE_FLAGS) -DVELLUMO_SANITIZE=ON -DVELLUMO_BENCHMARKS=OFF"

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do GLIBC_TUNABLES=glibc.malloc.hugetlb=1 QT_QPA_PLATFORM=offscreen $$b; done

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	@rm -rf $(BUILD_DIR) build-asan
