#!/usr/bin/env bash
# Key to shell and key to glyph on the framebuffer, in the emulated handheld (scripts/device-box), without and
# with GENERAL wake_on_input, and zarnak's wake-ups with nothing typed. For each setting a box boots the
# shipped configuration with the key set first; its shell execs the stand-in key_to_shell (tests/device),
# which counts zarnak's voluntary context switches over 5 s idle and then times each press from the kernel's
# timestamp of its input event to its read of the byte, and to zarnak's drawing in /dev/fb0 of the glyph it
# echoes for the press at the next cell of the top row. The presses come from the build machine at random
# moments: the keyboard's x through qemu's monitor, then the joystick's button 3 (space) over the serial
# console. Emulation makes every figure slower than on the device.
#
# Usage: bench/box_key_latency.sh [presses] [zarnak]   (default 20 of each and build-armel/zarnak; needs
# scripts/cross-build first, whose build also makes the stand-in)
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
presses=${1:-20}
zarnak=${2:-$source_dir/build-armel/zarnak}
box=$source_dir/scripts/device-box
stand_in=$source_dir/build-armel/tests/device/key_to_shell
[ -x "$stand_in" ] || { echo "no $stand_in: run scripts/cross-build" >&2; exit 1; }
"$box" prepare

work=$(mktemp -d /tmp/zarnak-box-keys-XXXXXX)
cleanup() {
    "$box" stop "$work/box" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap "exit 1" INT TERM

# Waits until the serial log has a line matching the pattern.
await() {
    local pattern=$1 deadline=$((SECONDS + 60))
    until grep -q "$pattern" "$work/box/serial.log" 2>/dev/null; do
        [ $SECONDS -lt $deadline ] || { echo "the box never showed $pattern" >&2; exit 1; }
        sleep 0.1
    done
}

# The median and 90th percentile of the figures on standard input.
percentiles() {
    sort -n | awk '{ v[NR] = $1 } END {
        if (NR == 0) { print "none measured"; exit }
        p = int(0.9 * (NR - 1) + 0.5) + 1
        printf "median %.1f ms, 90th percentile %.1f ms, %.1f to %.1f ms over %d presses\n",
            (v[int((NR + 1) / 2)] + v[int(NR / 2) + 1]) / 2, v[p], v[1], v[NR], NR }'
}

pause() { sleep "0.$((RANDOM % 400 + 200))"; }  # 0.2 to 0.6 s: presses at random moments of the tick

for wake in false true; do
    { printf '[GENERAL]\nwake_on_input=%s\n' "$wake"; cat "$source_dir/zarnak.ini"; } >"$work/zarnak.ini"
    "$box" boot "$work/box" --config "$work/zarnak.ini" --zarnak "$zarnak" --file "$stand_in"
    await '^/dev/pts/'  # the slave's name: the shell starts
    sleep 3             # its prompt
    "$box" type "$work/box" "exec ./key_to_shell"
    "$box" keys "$work/box" ret
    await '^ready'
    for ((i = 0; i < presses; i++)); do pause; "$box" keys "$work/box" x; done
    sleep 1
    keyboard_lines=$(wc -l <"$work/box/serial.log")  # the keyboard's figures end here, the joystick's follow
    for ((i = 0; i < presses; i++)); do pause; "$box" joystick "$work/box" "press 3"; done
    sleep 1
    tr -d '\r' <"$work/box/serial.log" >"$work/log.txt"
    echo "== wake_on_input=$wake"
    echo "-- idle: $(sed -n 's/^idle: //p' "$work/log.txt")"
    sed -n 's/^framebuffer: /-- framebuffer: /p' "$work/log.txt"
    grep '^no glyph: ' "$work/log.txt" | sort | uniq -c | sed 's/^ */-- /' || true
    for measure in shell glyph; do
        echo "-- keyboard x, key to $measure: $(head -n "$keyboard_lines" "$work/log.txt" |
            sed -n "s/^key to $measure: //p" | percentiles)"
        echo "-- joystick button 3, key to $measure: $(tail -n +"$((keyboard_lines + 1))" "$work/log.txt" |
            sed -n "s/^key to $measure: //p" | percentiles)"
    done
    "$box" stop "$work/box"
done
