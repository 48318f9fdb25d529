# Entry points: `make test` (everything CI runs), `make sanitize`, `make fuzz`, `make fuzz-run`, `make bench`,
# `make format`. README.md says what each one leaves where.
BUILD ?= build
FUZZ_BUILD ?= build-fuzz
SAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
FORMAT_BASE ?= $(shell git rev-parse -q --verify main >/dev/null && echo main || echo origin/main)
XVFB := xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp"
# Compiler-cache hits for every checkout of the tree (worktrees, CI clones): paths are hashed relative to it.
export CCACHE_BASEDIR ?= $(CURDIR)
export CCACHE_NOHASHDIR ?= 1
# Precompiled headers are cacheable only with these (see cmake/pch/).
export CCACHE_SLOPPINESS ?= pch_defines,time_macros,include_file_mtime,include_file_ctime

.PHONY: all deps configure build test run sanitize fuzz fuzz-run bench format clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -Wno-dev >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

test: build
	@$(XVFB) ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)
	@scripts/report-skips.sh $(BUILD)

# AddressSanitizer + UndefinedBehaviorSanitizer + LeakSanitizer; cmake/lsan.supp holds third-party leaks only.
sanitize: deps
	@cmake -S . -B $(SAN_BUILD) -G Ninja -Wno-dev -DFASTRION_SANITIZE=ON >/dev/null
	@cmake --build $(SAN_BUILD) -j$(JOBS)
	@$(XVFB) ctest --test-dir $(SAN_BUILD) --output-on-failure -j$(JOBS)
	@scripts/report-skips.sh $(SAN_BUILD)

run: build
	@FASTRION_MACHINE_ROOT="$(abspath $(BUILD))/machine" "$(abspath $(BUILD))/Fastrion" $(ARGS)

fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -Wno-dev -DFASTRION_FUZZ=ON \
	    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	@cmake --build $(FUZZ_BUILD) -j$(JOBS) --target fuzz_all

# Every fuzzer for FUZZ_SECONDS on a scratch copy of its corpus, in $(FUZZ_BUILD)/fuzz-run/<name>/.
fuzz-run: fuzz
	@scripts/fuzz-run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

bench: configure
	@cmake --build $(BUILD) -j$(JOBS) --target bench_all

# Formats the C++ lines changed since FORMAT_BASE (committed or not) and new untracked files with Debian 12's
# clang-format 14, the version .clang-format is pinned to; untouched lines of the tree stay as they are.
format: deps
	@git clang-format-14 --force --extensions cpp,h $$(git merge-base HEAD $(FORMAT_BASE)) -- '*.cpp' '*.h'
	@git ls-files --others --exclude-standard -- '*.cpp' '*.h' | xargs -r clang-format-14 -i

clean:
	@rm -rf $(BUILD) $(FUZZ_BUILD) $(SAN_BUILD)
