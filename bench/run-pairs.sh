#!/bin/sh
# Runs the anchor pairs of one benchmark binary RUNS times (default 3) pinned to one core (CPU, default 2)
# and prints, per pair and run, the median ratio of the repetitions, ours and anchor in ms, and the spread of
# the ratio over the runs.
#   bench/run-pairs.sh build/src/projectfile/bench_project_file [filter regex] [more benchmark options]
set -eu
binary=$1
filter=${2:-VsPlain|VsStore|VsPlainTree|VsPlainReplay|VsPlausibility}
[ $# -ge 2 ] && shift 2 || shift 1
runs=${RUNS:-3}
cpu=${CPU:-2}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
i=1
while [ "$i" -le "$runs" ]; do
    taskset -c "$cpu" "$binary" --benchmark_filter="$filter" --benchmark_format=json "$@" \
        >"$out/run$i.json" 2>"$out/run$i.err" || { cat "$out/run$i.err" >&2; exit 1; }
    i=$((i + 1))
done
python3 - "$out" "$runs" <<'EOF'
import json, sys
folder, runs = sys.argv[1], int(sys.argv[2])
rows = {}
for i in range(1, runs + 1):
    for b in json.load(open(f"{folder}/run{i}.json"))["benchmarks"]:
        if b.get("aggregate_name") != "median" or "ratio" not in b:
            continue
        rows.setdefault(b["run_name"], []).append((b["ratio"], b["ours_ms"], b["anchor_ms"]))
for name, values in rows.items():
    ratios = [v[0] for v in values]
    cells = "  ".join(f"{r:.2f}x ({o:.3f}/{a:.3f} ms)" for r, o, a in values)
    print(f"{name:55s} {cells}  spread {min(ratios):.2f}-{max(ratios):.2f}x")
EOF
