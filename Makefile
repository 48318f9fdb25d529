# Entry points: `make test` (everything CI runs), `make fuzz`, `make bench`, `make format`.
BUILD ?= build
FUZZ_BUILD ?= build-fuzz
JOBS ?= $(shell nproc)
XVFB := xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp"

.PHONY: all deps configure build test run fuzz bench format clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -Wno-dev >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

test: build
	@$(XVFB) ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

run: build
	@FASTRION_MACHINE_ROOT="$(abspath $(BUILD))/machine" "$(abspath $(BUILD))/Fastrion" $(ARGS)

fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -Wno-dev -DFASTRION_FUZZ=ON \
	    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	@cmake --build $(FUZZ_BUILD) -j$(JOBS) --target fuzz_all

bench: configure
	@cmake --build $(BUILD) -j$(JOBS) --target bench_all

format:
	@git ls-files '*.cpp' '*.h' | xargs -r clang-format -i

clean:
	@rm -rf $(BUILD) $(FUZZ_BUILD)
