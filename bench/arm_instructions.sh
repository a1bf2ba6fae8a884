#!/usr/bin/env bash
# The armel builds' instructions per byte on a 10 MB listing, dynamic (build-armel) and static
# (build-armel-static), counted under qemu-arm: every guest instruction of bench/replay_output on the listing,
# less those of a run on an empty file (start-up and exit), over the bytes replayed. The reading of the file
# is counted too, the same code in both builds.
#
# The count is qemu's own instruction counting plugin (tests/plugin/insn.c of Debian's qemu source package;
# Debian's qemu-user loads plugins but ships none), built once into ZARNAK_QEMU_PLUGIN_CACHE (default
# /opt/zarnak-qemu-plugin). Run scripts/cross-build and scripts/cross-build --static first.
#
#   bench/arm_instructions.sh [MEGABYTES]      (default 10)
set -euo pipefail
repository=$(cd "$(dirname "$0")/.." && pwd)
cache=${ZARNAK_QEMU_PLUGIN_CACHE:-/opt/zarnak-qemu-plugin}
sysroot=${ZARNAK_SYSROOT:-/opt/zarnak-sysroot/armel}
megabytes=${1:-10}
. "$repository/bench/bench_support.sh"

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

build_insn_plugin "$cache" "$work"

write_listing "$work/listing.txt" "$megabytes"
: >"$work/empty.txt"

# Instructions of one run: the plugin's "insns: N" line.
countInstructions() {
    qemu-arm -L "$sysroot" -plugin "$cache/libinsn.so,inline=on" -d plugin "$1" "$repository/zarnak.ini" "$2" 2>&1 |
        sed -n 's/^insns: //p'
}

for build in build-armel build-armel-static; do
    cmake -S "$repository" -B "$repository/$build" -DZARNAK_BENCH=ON >/dev/null
    cmake --build "$repository/$build" --target replay_output >/dev/null
    replay=$repository/$build/replay_output
    bytes=$(qemu-arm -L "$sysroot" "$replay" "$repository/zarnak.ini" "$work/listing.txt" 2>/dev/null |
        sed -n 's/ bytes replayed$//p')
    total=$(countInstructions "$replay" "$work/listing.txt")
    empty=$(countInstructions "$replay" "$work/empty.txt")
    awk -v build="$build" -v total="$total" -v empty="$empty" -v bytes="$bytes" \
        'BEGIN { printf "%s: %.1f instructions per byte (%d bytes)\n", build, (total - empty) / bytes, bytes }'
done
