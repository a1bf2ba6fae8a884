#!/usr/bin/env bash
# End-to-end burst: the real zarnak under its own Xvfb is typed `cat` of a 10 MB directory listing and
# `exit`; the time from the Return to the sync message is set against xterm and st showing the same file
# on the same server. Also prints zarnak's peak memory (VmHWM) over the run.
#
# Usage: bench/burst_e2e.sh [zarnak binary] [megabytes]   (default: build-release/zarnak, 10)
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
zarnak=$(realpath "${1:-$source_dir/build-release/zarnak}")
megabytes=${2:-10}
[ -x "$zarnak" ] || { echo "no zarnak binary at $zarnak" >&2; exit 1; }

# The two terminals to compare with, installed only when missing.
missing=()
for package in xterm stterm xvfb xdotool; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
fi

work=$(mktemp -d /tmp/zarnak-burst-XXXXXX)
xvfb_pid=""
zarnak_pid=""
cleanup() {
    [ -n "$zarnak_pid" ] && kill "$zarnak_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap "exit 1" INT TERM

now() { date +%s.%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }'; }

# Lines like `ls -l` writes them, about 55 bytes each (10 MB: about 190 000 lines).
listing="$work/listing.txt"
awk -v bytes=$((megabytes * 1024 * 1024)) 'BEGIN {
    for (i = 0; total < bytes; ++i) {
        line = sprintf("-rw-r--r-- 1 root root %7d Jan  1 12:%02d f%06d.txt", (i * 7919) % 9999999, i % 60, i)
        print line
        total += length(line) + 1
    }
}' >"$listing"
lines=$(wc -l <"$listing")
echo "listing: $(stat -c %s "$listing") bytes, $lines lines"

# Xvfb tells its display number once it is ready, so no number is guessed.
exec 5>"$work/display"
Xvfb -displayfd 5 -screen 0 640x480x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
exec 5>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
display=":$(head -n1 "$work/display")"
export DISPLAY=$display

# zarnak: 53 x 20 cells of 6x10, as with the on-screen keyboard.
printf '[GENERAL]\nvkeyboard=true\nterm_size=1\n[COLORS]\nbgcolor=0\nfgcolor=65535\n' >"$work/zarnak.ini"
(cd "$work" && SDL_VIDEODRIVER=x11 exec "$zarnak" "$work/zarnak.ini" >"$work/zarnak.out" 2>&1) &
zarnak_pid=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --pid "$zarnak_pid" | head -n1)
xdotool windowfocus --sync "$window"
sleep 1  # the shell's prompt
xdotool type --delay 10 "cat $listing"
peak=0
start=$(now)
xdotool key Return
xdotool type --delay 10 "exit"
xdotool key Return
# The exit handler shows the sync message, flushes the file systems, shows "done." and waits one second
# before the process ends: the message came one second before the end.
while kill -0 "$zarnak_pid" 2>/dev/null; do
    hwm=$(awk '/^VmHWM:/ { print $2 }' "/proc/$zarnak_pid/status" 2>/dev/null || true)
    [ -n "$hwm" ] && [ "$hwm" -gt "$peak" ] && peak=$hwm
    sleep 0.02
done
end=$(now)
zarnak_pid=""
zarnak_time=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a - 1.0 }')

run_timed() {
    local begin
    begin=$(now)
    "$@" >/dev/null 2>&1
    seconds "$begin" "$(now)"
}
xterm_time=$(run_timed xterm -fn 6x10 -geometry 53x20 -e sh -c "cat $listing")
st_time=$(run_timed stterm -f 'Monospace:pixelsize=10' -g 53x20 -e sh -c "cat $listing")

echo "zarnak: ${zarnak_time} s from Return to the sync message, peak memory ${peak} kB"
echo "xterm:  ${xterm_time} s"
echo "st:     ${st_time} s"
awk -v z="$zarnak_time" -v x="$xterm_time" -v s="$st_time" 'BEGIN {
    printf "zarnak / xterm = %.2f, zarnak / st = %.2f\n", z / x, z / s
}'
