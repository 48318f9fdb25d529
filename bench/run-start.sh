#!/bin/sh
# Times the start pair: the program's start to its first shown window (bench_program_start) against the
# plain one-window program (bench_first_window_plain), alternately as whole processes pinned to one core
# (CPU, default 2), PAIRS times (default 11), and prints the medians of wall and CPU time and their ratios.
# Needs DISPLAY; the machine folder (FASTRION_MACHINE_ROOT, default build/machine) holds the catalog files.
#   bench/run-start.sh build/src/app
set -eu
bin=$1
pairs=${PAIRS:-11}
cpu=${CPU:-2}
machine=${FASTRION_MACHINE_ROOT:-build/machine}
machine=$(cd "$machine" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/user"
export FASTRION_MACHINE_ROOT="$machine" FASTRION_USER_ROOT="$work/user"
FASTRION_BENCH_SHAPE="$work/shape" taskset -c "$cpu" "$bin/bench_program_start" >/dev/null 2>&1
data=$(find "$machine" -name '*.db' -path '*/Data/*' | sort)
i=1
while [ "$i" -le "$pairs" ]; do
    for side in ours plain; do
        if [ "$side" = ours ]; then
            set -- "$bin/bench_program_start"
        else
            # shellcheck disable=SC2086
            set -- "$bin/bench_first_window_plain" "$work/shape" $data
        fi
        # Wall time in microseconds around the run (the time tool's own figure has 10 ms steps).
        began=$(date +%s%N)
        /usr/bin/time -f "%U %S %M" -o "$work/one" taskset -c "$cpu" "$@" >/dev/null 2>&1
        ended=$(date +%s%N)
        echo "$side $(((ended - began) / 1000)) $(cat "$work/one")" >>"$work/times"
    done
    i=$((i + 1))
done
python3 - "$work/times" <<'PY'
import statistics, sys
rows = {"ours": [], "plain": []}
for line in open(sys.argv[1]):
    side, wall, user, system, peak = line.split()
    rows[side].append((int(wall) / 1e6, float(user) + float(system), int(peak)))
med = {s: [statistics.median(v[k] for v in rows[s]) for k in range(3)] for s in rows}
o, p = med["ours"], med["plain"]
print(f"ours  wall {o[0]:.3f} s  cpu {o[1]:.3f} s  peak {o[2] / 1024:.0f} MiB")
print(f"plain wall {p[0]:.3f} s  cpu {p[1]:.3f} s  peak {p[2] / 1024:.0f} MiB")
print(f"ratio wall {o[0] / p[0]:.2f}x  cpu {o[1] / p[1]:.2f}x  ({len(rows['ours'])} pairs)")
PY
