#!/usr/bin/env bash
# The instructions of the candidates found after a key (bench/suggest_instructions.cpp): six sessions of
# 1000 rows of history each, a PATH folder of 1500 programs of the bench's own, the word being typed
# changed and the candidates searched in the shown session's screen and history, PATH and folder, the
# strip drawn and flushed; on x86-64 under callgrind (the keys alone, --toggle-collect) and on armel under
# qemu-arm with qemu's instruction counting plugin (a run of 60 keys less one of none), a key's average.
# The device's processor runs about 200 M instructions a second: the bound is 1 M a key on armel, 5 ms.
# Run scripts/cross-build first; the plugin is built as bench/arm_instructions.sh does.
#
#   bench/suggest_instructions.sh
set -euo pipefail
repository=$(cd "$(dirname "$0")/.." && pwd)
cache=${ZARNAK_QEMU_PLUGIN_CACHE:-/opt/zarnak-qemu-plugin}
sysroot=${ZARNAK_SYSROOT:-/opt/zarnak-sysroot/armel}
bound=1000000
keys=60
. "$repository/bench/bench_support.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build_insn_plugin "$cache" "$work"

mkdir "$work/path"
for n in $(seq 1500); do : >"$work/path/program$n"; done
chmod 755 "$work/path"/*

build_bench_pair "$repository" suggest_instructions
export SDL_VIDEODRIVER=dummy

valgrind --tool=callgrind --toggle-collect='*keysTyped*' --callgrind-out-file="$work/callgrind" \
    "$native" "$keys" "$work/path" >/dev/null 2>&1
x86=$(sed -n 's/^summary: //p' "$work/callgrind")
some=$(arm_instructions_of "$keys" "$work/path")
none=$(arm_instructions_of 0 "$work/path")
awk -v keys="$keys" -v x86="$x86" -v arm=$((some - none)) -v bound="$bound" 'BEGIN {
    perKey = arm / keys
    printf "a key: x86-64 %.0f k, armel %.0f k instructions (%.1f ms at 200 MHz); bound %.0f k\n",
           x86 / keys / 1000, perKey / 1000, perKey / 200000, bound / 1000
    exit perKey > bound
}'
