#!/usr/bin/env bash
# Runs every built fuzzer for a number of seconds on a scratch copy of its corpus:
#   scripts/fuzz-run.sh <fuzz build folder> <seconds>
# Each target works in <fuzz build folder>/fuzz-run/<name>/: corpus/ (the copy, grown by the run), crashes/
# (crash, leak and timeout inputs) and log.txt. The tracked corpus under fuzz/corpus/ is only read.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build-asan}")
seconds=${2:-60}
scratch=$build/fuzz-run
# Named from the tree's root: each fuzzer runs in its work folder.
suppressions=$PWD/cmake/lsan.supp
# The sanitizer build links clang's shared ASan runtime, which must be loaded first.
preload=$(grep -m1 -o 'LD_PRELOAD=[^;"]*' "$build/src/app/CTestTestfile.cmake" 2>/dev/null | cut -d= -f2- || true)
[ -n "$preload" ] || preload=$(clang -print-file-name=libclang_rt.asan-x86_64.so)
failed=()
for corpus in fuzz/corpus/*/; do
    name=$(basename "$corpus")
    fuzzer=$(find "$build" -type f -name "fuzz_$name" -perm -u+x -not -path "$scratch/*" | head -n 1)
    if [ -z "$fuzzer" ]; then
        echo "fuzz-run: fuzz_$name is not built (run make fuzz)" >&2
        failed+=("$name")
        continue
    fi
    work=$scratch/$name
    rm -rf "$work"
    mkdir -p "$work/corpus" "$work/crashes" "$work/user"
    cp -R "$corpus". "$work/corpus/"
    echo "fuzz-run: $name for ${seconds}s in $work"
    # The build's machine folder gives project_open its catalog; leaks of third-party libraries are suppressed
    # as in the tests.
    if ! (cd "$work" && LD_PRELOAD="$preload" QT_QPA_PLATFORM=offscreen FASTRION_MACHINE_ROOT="$build/machine" \
            LSAN_OPTIONS="suppressions=$suppressions:print_suppressions=0" \
            FASTRION_USER_ROOT="$work/user" "$fuzzer" -max_total_time="$seconds" -artifact_prefix="$work/crashes/" \
            "$work/corpus" >"$work/log.txt" 2>&1); then
        echo "fuzz-run: $name failed; see $work/log.txt and $work/crashes/" >&2
        failed+=("$name")
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz-run: failed: ${failed[*]}" >&2
    exit 1
fi
echo "fuzz-run: every target ran ${seconds}s without a finding"
