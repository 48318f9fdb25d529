# Entry points: `make test` (everything CI runs), `make sanitize`, `make fuzz`, `make fuzz-run`, `make bench`,
# `make format`. README.md says what each one leaves where.
BUILD ?= build
SAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
FORMAT_BASE ?= $(shell git rev-parse -q --verify main >/dev/null && echo main || echo origin/main)
XVFB := xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp"

.PHONY: all deps configure build test run sanitize fuzz fuzz-run bench format clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -Wno-dev >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

# A test that fails gets one more run (--repeat until-pass:2), so a timing flake under a loaded machine shows in
# the log without failing the run; a fault fails both runs.
test: build
	@$(XVFB) ctest --test-dir $(BUILD) --output-on-failure --repeat until-pass:2 -j$(JOBS)
	@scripts/report-skips.sh $(BUILD)

# clang with AddressSanitizer + UndefinedBehaviorSanitizer + LeakSanitizer; cmake/lsan.supp holds third-party
# leaks only. The same build holds the libFuzzer targets (`make fuzz` builds them there).
SAN_CONFIGURE = cmake -S . -B $(SAN_BUILD) -G Ninja -Wno-dev -DFASTRION_SANITIZE=ON \
	-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null

sanitize: deps
	@$(SAN_CONFIGURE)
	@cmake --build $(SAN_BUILD) -j$(JOBS)
	@$(XVFB) ctest --test-dir $(SAN_BUILD) --output-on-failure --repeat until-pass:2 -j$(JOBS)
	@scripts/report-skips.sh $(SAN_BUILD)

run: build
	@FASTRION_MACHINE_ROOT="$(abspath $(BUILD))/machine" "$(abspath $(BUILD))/Fastrion" $(ARGS)

fuzz: deps
	@$(SAN_CONFIGURE)
	@cmake --build $(SAN_BUILD) -j$(JOBS) --target fuzz_all

# Every fuzzer for FUZZ_SECONDS on a scratch copy of its corpus, in $(SAN_BUILD)/fuzz-run/<name>/.
fuzz-run: fuzz
	@scripts/fuzz-run.sh $(SAN_BUILD) $(FUZZ_SECONDS)

bench: configure
	@cmake --build $(BUILD) -j$(JOBS) --target bench_all

# Formats the C++ lines changed since FORMAT_BASE (committed or not) and new untracked files with Debian 12's
# clang-format 14, the version .clang-format is pinned to; untouched lines of the tree stay as they are.
format: deps
	@git clang-format-14 --force --extensions cpp,h $$(git merge-base HEAD $(FORMAT_BASE)) -- '*.cpp' '*.h'
	@git ls-files --others --exclude-standard -- '*.cpp' '*.h' | xargs -r clang-format-14 -i

clean:
	@rm -rf $(BUILD) $(SAN_BUILD)
