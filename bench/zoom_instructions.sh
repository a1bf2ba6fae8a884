#!/usr/bin/env bash
# The instructions of one switch of font with six sessions of 1000 rows of history each, every line wider
# than 53 columns so that every row is laid out again (bench/zoom_instructions.cpp), from either font, with a
# history that has room for the narrower layout (3000 rows) and with a full one (1000): on x86-64 under
# callgrind (the switches alone, --toggle-collect) and on armel under qemu-arm with qemu's instruction
# counting plugin (a run with one switch less one with none). Prints the C++ heap before and after a
# switch and back too. Run scripts/cross-build first; the plugin is built as bench/arm_instructions.sh does.
#
#   bench/zoom_instructions.sh
set -euo pipefail
repository=$(cd "$(dirname "$0")/.." && pwd)
cache=${ZARNAK_QEMU_PLUGIN_CACHE:-/opt/zarnak-qemu-plugin}
sysroot=${ZARNAK_SYSROOT:-/opt/zarnak-sysroot/armel}
. "$repository/bench/bench_support.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build_insn_plugin "$cache" "$work"

build_bench_pair "$repository" zoom_instructions
export SDL_VIDEODRIVER=dummy

for scrollback in 3000 1000; do
    for termSize in 2 1; do
        from=$([ "$termSize" -eq 2 ] && echo "4x6 to 6x10" || echo "6x10 to 4x6")
        valgrind --tool=callgrind --toggle-collect='*switchesOfFont*' --callgrind-out-file="$work/callgrind" \
            "$native" "$termSize" 1 "$scrollback" >/dev/null 2>&1
        x86=$(sed -n 's/^summary: //p' "$work/callgrind")
        one=$(arm_instructions_of "$termSize" 1 "$scrollback")
        none=$(arm_instructions_of "$termSize" 0 "$scrollback")
        heap=$("$native" "$termSize" 2 "$scrollback" 2>/dev/null | sed -n 's/^2 switches, //p')
        awk -v from="$from" -v scrollback="$scrollback" -v x86="$x86" -v arm=$((one - none)) -v heap="$heap" \
            'BEGIN { printf "%s, history limit %d: x86-64 %.2f M, armel %.2f M instructions; there and back: %s\n",
                     from, scrollback, x86 / 1e6, arm / 1e6, heap }'
    done
done
