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

.PHONY: all setup configure build run demo install test test-asan bench format clean fuzz-build fuzz fuzz-smoke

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

CTEST_ARGS ?=
test: build
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)

test-asan:
	@$(MAKE) test BUILD_DIR=build-asan BUILD_TYPE=Debug CMAKE_FLAGS="$(CMAKE_FLAGS) -DVELLUMO_SANITIZE=ON -DVELLUMO_BENCHMARKS=OFF"


bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do GLIBC_TUNABLES=glibc.malloc.hugetlb=1 QT_QPA_PLATFORM=offscreen $$b; done

# libFuzzer targets, built with clang, AddressSanitizer and UBSan in their own
# folder. `make fuzz` runs each for FUZZ_SECONDS in libFuzzer's fork mode
# with FUZZ_WORKERS workers, growing the corpus kept in $(FUZZ_CORPUS) from
# the seeds in fuzz/corpus. An input that crashes, times out or takes more
# than FUZZ_MEMORY_MB (in one allocation or in all) is written to
# $(FUZZ_DIR)/findings and the run goes on; the findings of the run are
# listed at the end, and make fails when there are any.
# AddressSanitizer's quarantine of freed memory is kept small, else it alone
# grows a worker past the limit after a few thousand large images.
# `make fuzz-smoke` is CI's short run: a fixed seed and a fresh corpus.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 600
FUZZ_SEED ?= 0
FUZZ_WORKERS ?= 1
FUZZ_MEMORY_MB ?= 512
FUZZ_CORPUS ?= $(FUZZ_DIR)/corpus
FUZZ_TARGETS ?= project_file shot_decoder strings_file

fuzz-build: setup
	@cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
		-DVELLUMO_FUZZ=ON -DVELLUMO_TESTS=OFF -DVELLUMO_BENCHMARKS=OFF >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))

fuzz: fuzz-build
	@stamp=$$(mktemp $(FUZZ_DIR)/.fuzz-started.XXXXXX); \
	for t in $(FUZZ_TARGETS); do \
		mkdir -p $(FUZZ_CORPUS)/$$t $(FUZZ_DIR)/findings/$$t && \
		echo "fuzz: $$t for $(FUZZ_SECONDS) s" && \
		QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=$${ASAN_OPTIONS:+$$ASAN_OPTIONS:}quarantine_size_mb=32 \
			$(FUZZ_DIR)/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -seed=$(FUZZ_SEED) \
			-fork=$(FUZZ_WORKERS) -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1 \
			-malloc_limit_mb=$(FUZZ_MEMORY_MB) -rss_limit_mb=$(FUZZ_MEMORY_MB) \
			-timeout=30 -print_final_stats=1 -artifact_prefix=$(FUZZ_DIR)/findings/$$t/ \
			$$(test -f fuzz/$$t.dict && echo -dict=fuzz/$$t.dict) \
			$(FUZZ_CORPUS)/$$t fuzz/corpus/$$t; \
		echo "fuzz: $$t corpus: $$(ls $(FUZZ_CORPUS)/$$t | wc -l) inputs"; \
	done; \
	findings=$$(for t in $(FUZZ_TARGETS); do find $(FUZZ_DIR)/findings/$$t -type f -newer $$stamp; done); \
	rm -f $$stamp; \
	if [ -n "$$findings" ]; then echo "fuzz: findings:"; echo "$$findings" | sed 's/^/  /'; exit 1; fi; \
	echo "fuzz: no findings"

fuzz-smoke:
	@rm -rf $(FUZZ_DIR)/smoke-corpus
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=30 FUZZ_SEED=1 FUZZ_CORPUS=$(FUZZ_DIR)/smoke-corpus

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	@rm -rf $(BUILD_DIR) build-asan $(FUZZ_DIR)
