#!/bin/sh
# Grabs the shown main window and every page with a bench_main_window binary (its --grab mode) and compares
# them file for file with a reference folder; with --record the grabs become the reference.
#   bench/compare-grabs.sh build/src/app/bench_main_window /tmp/grabs-reference [--record]
set -eu
binary=$1
reference=$2
grabs=$(mktemp -d)
trap 'rm -rf "$grabs"' EXIT
FASTRION_MACHINE_ROOT=${FASTRION_MACHINE_ROOT:-build/machine} "$binary" --grab "$grabs"
if [ "${3:-}" = "--record" ]; then
    rm -rf "$reference"
    mkdir -p "$reference"
    cp "$grabs"/*.png "$reference"/
    echo "recorded $(ls "$grabs" | wc -l) grabs in $reference"
    exit 0
fi
status=0
for file in "$reference"/*.png; do
    name=$(basename "$file")
    if [ ! -f "$grabs/$name" ]; then
        echo "missing: $name"
        status=1
    elif ! cmp -s "$file" "$grabs/$name"; then
        echo "differs: $name"
        status=1
    fi
done
for file in "$grabs"/*.png; do
    [ -f "$reference/$(basename "$file")" ] || { echo "new: $(basename "$file")"; status=1; }
done
[ "$status" -eq 0 ] && echo "all $(ls "$grabs" | wc -l) grabs equal"
exit "$status"
