#!/usr/bin/env bash
# zarnak against st on one Xvfb, in one run: a 10 MB directory listing, an empty session (the shell
# exits at once) and an idle second's wake-ups, each timed as a whole process (start-up and shutdown
# included, zarnak's one-second pause after "done." taken off), with zarnak's peak memory (VmHWM) on the
# listing; then the instructions per byte of the listing, headless under callgrind.
#
# zarnak always starts /bin/ash, so every run happens in a private mount namespace in which /bin/ash is
# a stand-in script (cat the listing, exit, or sleep); st is started with -e /bin/ash in the same kind of
# namespace, so both run the same "shell". Needs root or unprivileged user namespaces.
#
# Usage: bench/burst_e2e.sh [zarnak binary] [megabytes]   (default: build-release/zarnak, 10)
#   RUNS=3         runs of each kind, zarnak and st taking turns
#   MODE=basic     the basic output interpreter; MODE=linux the Linux-console emulation (the configuration
#                  gets GENERAL emulation=MODE ahead of the shipped one's, which is linux)
#   XTERM=1        also times xterm on the listing
#   SCROLLBACK=1   also times zarnak's listing without a history (scrollback=0) and with scrollback=1000,
#                  the shipped configuration's, and counts the headless instructions per byte of both
# The headless count needs bench/replay_output next to the binary's build (build-release/bench/).
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$source_dir/bench/bench_support.sh"
zarnak=$(realpath "${1:-$source_dir/build-release/zarnak}")
megabytes=${2:-10}
runs=${RUNS:-3}
mode=${MODE:-basic}
[ -x "$zarnak" ] || { echo "no zarnak binary at $zarnak" >&2; exit 1; }
replay=$(dirname "$zarnak")/bench/replay_output

missing=()
packages=(stterm xvfb valgrind)
[ "${XTERM:-0}" = 1 ] && packages+=(xterm)
for package in "${packages[@]}"; do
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
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap "exit 1" INT TERM

listing="$work/listing.txt"
write_listing "$listing" "$megabytes"
echo "listing: $(stat -c %s "$listing") bytes, $(wc -l <"$listing") lines; mode $mode; $runs runs each"

# The shipped configuration (53 x 20 cells of 6x10 with the on-screen keyboard); the first value of a
# key counts, so the mode goes first (any value but linux is the basic interpreter).
config="$work/zarnak.ini"
{
    printf '[GENERAL]\nemulation=%s\n' "$mode"
    cat "$source_dir/zarnak.ini"
} >"$config"
# The same with the history's key set first: none, and the shipped 1000 rows.
for rows_kept in 0 1000; do
    { printf '[GENERAL]\nscrollback=%s\n' "$rows_kept"; cat "$config"; } >"$work/zarnak_scrollback$rows_kept.ini"
done

# The stand-ins: invoked as .../ash they do their job; as anything else (sh, scripts) they are dash.
ash_target=$(readlink -f /bin/ash)
cp "$ash_target" "$work/real_ash"
stand_in() {
    printf '#!%s\ncase $0 in\n*/ash) %s ;;\nesac\nexec %s "$@"\n' "$work/real_ash" "$2" "$work/real_ash" >"$work/ash_$1"
    chmod +x "$work/ash_$1"
}
stand_in listing "exec cat $listing"
stand_in empty "exit 0"
stand_in idle "exec sleep 4"
namespace=(unshare --mount)
[ "$(id -u)" -ne 0 ] && namespace=(unshare --user --map-root-user --mount)
# "${with_shell[@]}" KIND command...: the command with that stand-in, in the same process throughout
# (unshare, the mount's shell and the command replace each other), so $! is the command's pid.
with_shell=("${namespace[@]}" -- "$work/real_ash" -c 'mount --bind "$work/ash_$0" "$ash_target" && exec "$@"')
export work ash_target

start_xvfb "$work"

mkfifo "$work/never"
exec {never}<>"$work/never"
pause() { read -r -t "$1" -u "$never" || true; }
micros() { local now=${EPOCHREALTIME/./}; echo "$now"; }

zarnak_command=(env SDL_VIDEODRIVER=x11 "$zarnak" "$config")
zarnak_without_history=(env SDL_VIDEODRIVER=x11 "$zarnak" "$work/zarnak_scrollback0.ini")
zarnak_with_history=(env SDL_VIDEODRIVER=x11 "$zarnak" "$work/zarnak_scrollback1000.ini")
st_command=(stterm -f 'Monospace:pixelsize=10' -g 53x20 -e /bin/ash)
xterm_command=(xterm -fn 6x10 -geometry 53x20 -e /bin/ash)

# timed KIND PAUSE_SECONDS SAMPLE_MEMORY command...: prints the process's seconds less the pause; with
# SAMPLE_MEMORY 1 also adds its peak memory to $work/peaks.
timed() {
    local kind=$1 pause_seconds=$2 sample=$3
    shift 3
    local begin end
    begin=$(micros)
    (cd "$work" && exec "${with_shell[@]}" "$kind" "$@") >/dev/null 2>&1 &
    local pid=$!
    if [ "$sample" = 1 ]; then
        local key value unit peak_kb=0
        while [ -e "/proc/$pid" ]; do
            while read -r key value unit; do
                [ "$key" = VmHWM: ] && [ "$value" -gt "$peak_kb" ] && peak_kb=$value
            done <"/proc/$pid/status" 2>/dev/null || true
            pause 0.02
        done
        echo "$peak_kb" >>"$work/peaks"
    fi
    wait "$pid" || true
    end=$(micros)
    awk -v a="$begin" -v b="$end" -v p="$pause_seconds" 'BEGIN { printf "%.3f", (b - a) / 1e6 - p }'
}
# The wake-ups of an idle second: voluntary context switches of the process from 1 s to 2 s in.
wakeups() {
    (cd "$work" && exec "${with_shell[@]}" idle "$@") >/dev/null 2>&1 &
    local pid=$!
    pause 1
    local first second
    first=$(awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$pid/status")
    pause 1
    second=$(awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$pid/status")
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo $((second - first))
}
# The flush of the file systems that zarnak's exit waits for; it grows with what other programs wrote.
sync_alone() {
    local begin
    begin=$(micros)
    sync
    awk -v a="$begin" -v b="$(micros)" 'BEGIN { printf "%.3f", (b - a) / 1e6 }'
}
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

zarnak_listing=() st_listing=() xterm_listing=() zarnak_empty=() st_empty=() sync_times=()
without_history=() with_history=()
for _ in $(seq "$runs"); do
    if [ "${SCROLLBACK:-0}" = 1 ]; then
        without_history+=("$(timed listing 1 0 "${zarnak_without_history[@]}")")
        with_history+=("$(timed listing 1 0 "${zarnak_with_history[@]}")")
    fi
    zarnak_listing+=("$(timed listing 1 1 "${zarnak_command[@]}")")
    st_listing+=("$(timed listing 0 0 "${st_command[@]}")")
    [ "${XTERM:-0}" = 1 ] && xterm_listing+=("$(timed listing 0 0 "${xterm_command[@]}")")
    zarnak_empty+=("$(timed empty 1 0 "${zarnak_command[@]}")")
    st_empty+=("$(timed empty 0 0 "${st_command[@]}")")
    sync_times+=("$(sync_alone)")
done

printf '%-28s %-24s %-24s\n' "" zarnak st
printf '%-28s %-24s %-24s\n' "${megabytes} MB listing (s)" "${zarnak_listing[*]}" "${st_listing[*]}"
printf '%-28s %-24s %-24s\n' "empty session (s)" "${zarnak_empty[*]}" "${st_empty[*]}"
printf '%-28s %-24s\n' "sync alone (s)" "${sync_times[*]}"
printf '%-28s %-24s %-24s\n' "idle wake-ups in 1 s" "$(wakeups "${zarnak_command[@]}")" "$(wakeups "${st_command[@]}")"
[ "${XTERM:-0}" = 1 ] && echo "xterm, ${megabytes} MB listing (s): ${xterm_listing[*]}"
echo "zarnak VmHWM on the listing: $(sort -n "$work/peaks" | tail -n1) kB (largest of the runs)"
if [ "${SCROLLBACK:-0}" = 1 ]; then
    printf '%-28s %-24s\n' "listing, scrollback=0 (s)" "${without_history[*]}"
    printf '%-28s %-24s\n' "listing, scrollback=1000 (s)" "${with_history[*]}"
    awk -v a="$(median "${without_history[@]}")" -v b="$(median "${with_history[@]}")" \
        'BEGIN { printf "medians: listing with / without history = %.3f\n", b / a }'
fi
zl=$(median "${zarnak_listing[@]}") sl=$(median "${st_listing[@]}")
ze=$(median "${zarnak_empty[@]}") se=$(median "${st_empty[@]}")
awk -v zl="$zl" -v sl="$sl" -v ze="$ze" -v se="$se" 'BEGIN {
    printf "medians: listing zarnak / st = %.2f; empty session zarnak - st = %+.0f ms\n", zl / sl, (ze - se) * 1000
}'

# headless_count NAME CONFIG: the listing replayed under callgrind; prints its instructions per byte.
headless_count() {
    valgrind --tool=callgrind --toggle-collect='*replayStream*' --callgrind-out-file="$work/$1.out" \
        "$replay" "$2" "$listing" >"$work/$1.replay" 2>"$work/$1.err"
    local bytes instructions
    bytes=$(awk '/bytes replayed/ { print $1 }' "$work/$1.replay")
    instructions=$(awk '/^summary:/ { print $2 }' "$work/$1.out")
    awk -v i="$instructions" -v b="$bytes" 'BEGIN { printf "%.1f instructions per byte (%d bytes)", i / b, b }'
}
if [ -x "$replay" ]; then
    echo "headless: $(headless_count callgrind "$config")"
    if [ "${SCROLLBACK:-0}" = 1 ]; then
        echo "headless, scrollback=0: $(headless_count without "$work/zarnak_scrollback0.ini")"
        echo "headless, scrollback=1000: $(headless_count with "$work/zarnak_scrollback1000.ini")"
    fi
    echo "where it goes (instructions of each function itself):"
    callgrind_annotate "$work/callgrind.out" 2>/dev/null | awk '/^-+$/ { rule++; next } rule == 6 && NF && ++n <= 8'
else
    echo "no $replay: build with -DZARNAK_BENCH=ON for the headless count"
fi
