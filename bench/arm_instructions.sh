#!/usr/bin/env bash
# The armel builds' instructions per byte of the replay of a 10 MB listing, dynamic (build-armel) and
# static (build-armel-static), counted under qemu-arm as bench/burst_e2e.sh counts x86-64's under
# callgrind: every guest instruction of a run of bench/replay_output on the listing, less those of a
# --read-only run on it (start, reading and converting the listing, exit), over the bytes replayed. For
# each build: both interpreters (GENERAL emulation=basic and =linux ahead of the shipped configuration),
# each without a history (scrollback=0) and with the shipped 1000 rows, each with a flush every 64 KB and
# every 4 KB.
#
# The count is qemu's own instruction counting plugin (tests/plugin/insn.c of Debian's qemu source package;
# Debian's qemu-user loads plugins but ships none), built once into ZARNAK_QEMU_PLUGIN_CACHE (default
# /opt/zarnak-qemu-plugin). Run scripts/cross-build and scripts/cross-build --static first.
#
# Then the instructions of a frame of the static build (both fonts, the console emulation, a screen full
# of text with every cell changed, drawn, composed and flushed: --frames) and of an idle tick (a flush with
# nothing changed: --idle), each the difference of 100 and 0 of them over 100.
#
#   bench/arm_instructions.sh [MEGABYTES]      (default 10)
#   JOBS=8     runs of qemu at a time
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
jobs=${JOBS:-8}

# The configurations: interpreter and history first (the first value of a key counts).
for mode in basic linux; do
    for rows in 0 1000; do
        printf '[GENERAL]\nemulation=%s\nscrollback=%s\n' "$mode" "$rows" >"$work/$mode-$rows.ini"
        cat "$repository/zarnak.ini" >>"$work/$mode-$rows.ini"
    done
done

# count NAME PROGRAM ARGUMENTS...: the instructions of one run (the plugin's "insns: N" line) into
# $work/NAME.count, the program's output into $work/NAME.out.
count() {
    local name=$1
    shift
    qemu-arm -L "$sysroot" -plugin "$cache/libinsn.so,inline=on" -d plugin -D "$work/$name.log" "$@" \
        >"$work/$name.out" 2>"$work/$name.err"
    sed -n 's/^insns: //p' "$work/$name.log" >"$work/$name.count"
}

runs=()
for build in build-armel build-armel-static; do
    cmake -S "$repository" -B "$repository/$build" -DZARNAK_BENCH=ON >/dev/null
    cmake --build "$repository/$build" --target replay_output >/dev/null
    for config in basic-0 basic-1000 linux-0 linux-1000; do
        for flush in 65536 4096; do
            runs+=("$build $config $flush")
        done
    done
done
for run in "${runs[@]}"; do
    read -r build config flush <<<"$run"
    replay=$repository/$build/replay_output
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
    count "$build-$config-$flush" "$replay" "$work/$config.ini" "$work/listing.txt" "$flush" &
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
    count "$build-$config-$flush-read" "$replay" --read-only "$work/$config.ini" "$work/listing.txt" "$flush" &
done
wait

printf '%-20s %-12s %-10s %-11s %s\n' build interpreter scrollback flush "instructions per byte"
for run in "${runs[@]}"; do
    read -r build config flush <<<"$run"
    name=$build-$config-$flush
    bytes=$(sed -n 's/ bytes replayed$//p' "$work/$name.out")
    [ -s "$work/$name.count" ] && [ -s "$work/$name-read.count" ] && [ -n "$bytes" ] ||
        { echo "arm_instructions: no count for $name:" >&2; cat "$work/$name.err" >&2; exit 1; }
    awk -v build="$build" -v mode="${config%-*}" -v rows="${config#*-}" -v flush="$flush" \
        -v total="$(cat "$work/$name.count")" -v read="$(cat "$work/$name-read.count")" -v bytes="$bytes" \
        'BEGIN { printf "%-20s %-12s %-10s %-11s %.1f\n", build, mode, rows, flush, (total - read) / bytes }'
done
echo "($bytes bytes replayed each)"

# A screen full of text in either font: 4000 letters and signs, no line end.
awk 'BEGIN { for (i = 0; i < 4000; ++i) printf "%c", 33 + (i * 7) % 94 }' >"$work/screen.txt"
for font in 1 2; do
    printf '[GENERAL]\nemulation=linux\nterm_size=%s\n' "$font" >"$work/font$font.ini"
    cat "$repository/zarnak.ini" >>"$work/font$font.ini"
done
replay=$repository/build-armel-static/replay_output
for font in 1 2; do
    for kind in frames idle; do
        for n in 0 100; do
            count "$kind-$font-$n" "$replay" "--$kind" "$n" "$work/font$font.ini" "$work/screen.txt" &
        done
    done
done
wait
for font in 1 2; do
    for kind in frames idle; do
        awk -v font="$([ "$font" = 1 ] && echo 6x10 || echo 4x6)" -v kind="$kind" \
            -v many="$(cat "$work/$kind-$font-100.count")" -v none="$(cat "$work/$kind-$font-0.count")" \
            'BEGIN { printf "build-armel-static, %s font: %s, %.0f instructions each\n", font,
                     kind == "frames" ? "a full frame" : "an idle tick", (many - none) / 100 }'
    done
done
