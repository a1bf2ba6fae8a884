#!/usr/bin/env bash
# zarnak against st on one Xvfb, in one run: a 10 MB directory listing, an empty session (the shell
# exits at once) and an idle second's wake-ups, each timed as a whole process (start-up and shutdown
# included, zarnak's one-second pause after "done." taken off), with zarnak's peak memory (VmHWM) on the
# listing and, where perf is installed, the processor time of the terminal's own process on it (perf stat
# --no-inherit: the shell's cat is not counted) beside that of bench/pty_floor, a reader that takes the
# listing from a pty and does nothing with it (the kernel's share that no terminal escapes); then the
# instructions per byte of the listing, headless under callgrind.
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
#   SMALL_FLUSH=1  also counts the headless instructions per byte with a flush every 4 KB
#   UTF8=1         also counts them on a listing of the same size with names beyond ASCII (Greek,
#                  Cyrillic, Polish, Czech, arrows, box pieces), as the console emulation decodes it
#   SESSIONS=4     also GENERAL sessions=4, each session started with Left Alt+F2 and so on through
#                  xdotool and session 1 shown again: the idle wake-ups against one session, and the
#                  listing in the shown session while `yes` runs in session 2 against the listing with
#                  one session (the time the shell's cat takes to write it, as zarnak reads it)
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
floor=$(dirname "$zarnak")/bench/pty_floor

missing=()
packages=(stterm xvfb valgrind xdotool)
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
[ "${UTF8:-0}" = 1 ] && write_utf8_listing "$work/utf8_listing.txt" "$megabytes"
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
sessions=${SESSIONS:-1}
for count in 1 "$sessions"; do
    { printf '[GENERAL]\nsessions=%s\n' "$count"; cat "$config"; } >"$work/zarnak_sessions$count.ini"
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
# The sessions' stand-in: the first shell started writes the listing once go is there, logging the
# times around its cat, the second runs yes when yes_session is there, the others sleep. Each takes the
# first number n for which it makes the directory session_n. (zarnak gives its shells an environment of
# their own: the paths are written in.)
stand_in sessions 'n=1; while ! mkdir '"$work"'/session_$n 2>/dev/null; do n=$((n + 1)); done
case $n in
1) while [ ! -e '"$work"'/go ]; do sleep 0.05; done
   date +%s.%N >>'"$work"'/listing_times; cat '"$listing"'; date +%s.%N >>'"$work"'/listing_times; exec sleep 100 ;;
2) [ -e '"$work"'/yes_session ] && exec yes ;;
esac
exec sleep 100'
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
# The processor time of the terminal's own process on the listing, in seconds (perf stat --no-inherit
# follows the process through its execs but not into its children).
processor() {
    local kind=$1
    shift
    (cd "$work" && exec "${with_shell[@]}" "$kind" perf stat --no-inherit -x, -e task-clock \
        -o "$work/perf.csv" -- "$@") >/dev/null 2>&1 || true
    awk -F, '$3 == "task-clock" { printf "%.3f", $1 / 1000 }' "$work/perf.csv"
}
have_perf=0
perf stat -e task-clock true >/dev/null 2>&1 && have_perf=1
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

zarnak_listing=() st_listing=() xterm_listing=() zarnak_empty=() st_empty=() sync_times=()
zarnak_processor=() st_processor=() floor_processor=()
without_history=() with_history=()
for _ in $(seq "$runs"); do
    if [ "${SCROLLBACK:-0}" = 1 ]; then
        without_history+=("$(timed listing 1 0 "${zarnak_without_history[@]}")")
        with_history+=("$(timed listing 1 0 "${zarnak_with_history[@]}")")
    fi
    zarnak_listing+=("$(timed listing 1 1 "${zarnak_command[@]}")")
    st_listing+=("$(timed listing 0 0 "${st_command[@]}")")
    [ "${XTERM:-0}" = 1 ] && xterm_listing+=("$(timed listing 0 0 "${xterm_command[@]}")")
    if [ "$have_perf" = 1 ]; then
        zarnak_processor+=("$(processor listing "${zarnak_command[@]}")")
        st_processor+=("$(processor listing "${st_command[@]}")")
        [ -x "$floor" ] && floor_processor+=("$(processor listing "$floor" "$listing")")
    fi
    zarnak_empty+=("$(timed empty 1 0 "${zarnak_command[@]}")")
    st_empty+=("$(timed empty 0 0 "${st_command[@]}")")
    sync_times+=("$(sync_alone)")
done

printf '%-28s %-24s %-24s\n' "" zarnak st
printf '%-28s %-24s %-24s\n' "${megabytes} MB listing (s)" "${zarnak_listing[*]}" "${st_listing[*]}"
[ "$have_perf" = 1 ] &&
    printf '%-28s %-24s %-24s\n' "  processor (s)" "${zarnak_processor[*]}" "${st_processor[*]}"
[ ${#floor_processor[@]} -gt 0 ] &&
    printf '%-28s %-24s\n' "  pty reader alone (s)" "${floor_processor[*]}"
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
[ "$have_perf" = 1 ] && awk -v z="$(median "${zarnak_processor[@]}")" -v s="$(median "${st_processor[@]}")" \
    'BEGIN { printf "medians: listing processor time zarnak / st = %.2f\n", z / s }'
[ ${#floor_processor[@]} -gt 0 ] && awk -v z="$(median "${zarnak_processor[@]}")" -v s="$(median "${st_processor[@]}")" \
    -v f="$(median "${floor_processor[@]}")" \
    'BEGIN { printf "medians: pty reader alone / st = %.2f; zarnak / pty reader alone = %.2f\n", f / s, z / f }'
zl=$(median "${zarnak_listing[@]}") sl=$(median "${st_listing[@]}")
ze=$(median "${zarnak_empty[@]}") se=$(median "${st_empty[@]}")
awk -v zl="$zl" -v sl="$sl" -v ze="$ze" -v se="$se" 'BEGIN {
    printf "medians: listing zarnak / st = %.2f; empty session zarnak - st = %+.0f ms\n", zl / sl, (ze - se) * 1000
}'

# start_sessions COUNT: zarnak with the sessions' stand-in and GENERAL sessions=COUNT, sessions 2 to COUNT
# started through their keys and session 1 shown again; sets sessions_pid.
start_sessions() {
    rm -rf "$work"/session_* "$work/go" "$work/listing_times"
    (cd "$work" && exec "${with_shell[@]}" sessions env SDL_VIDEODRIVER=x11 "$zarnak" "$work/zarnak_sessions$1.ini") \
        >/dev/null 2>&1 &
    sessions_pid=$!
    local window
    window=$(xdotool search --sync --onlyvisible --pid "$sessions_pid" | head -n1)
    [ "$1" -gt 1 ] && show_sessions "$window" "$1"
    pause 1
    local started
    started=$(find "$work" -maxdepth 1 -name 'session_*' | wc -l)
    [ "$started" = "$1" ] || echo "warning: $started of $1 sessions started" >&2
}
stop_sessions() {
    kill "$sessions_pid" 2>/dev/null || true
    wait "$sessions_pid" 2>/dev/null || true
}
# Voluntary context switches a second over 5 s, every session started and idle.
session_wakeups() {
    start_sessions "$1"
    local first second
    first=$(awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$sessions_pid/status")
    pause 5
    second=$(awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$sessions_pid/status")
    stop_sessions
    awk -v n=$((second - first)) 'BEGIN { printf "%.1f", n / 5 }'
}
# The seconds the shown session's cat takes to write the listing.
session_listing() {
    start_sessions "$1"
    touch "$work/go"
    local waits=0
    while [ "$(cat "$work/listing_times" 2>/dev/null | wc -l)" -lt 2 ] && [ $((waits += 1)) -le 1200 ]; do
        pause 0.05
    done
    stop_sessions
    awk 'NR == 1 { begin = $1 } NR == 2 { printf "%.3f", $1 - begin }' "$work/listing_times"
}
if [ "$sessions" -gt 1 ]; then
    one=() several=()
    for _ in $(seq "$runs"); do
        rm -f "$work/yes_session"
        one+=("$(session_listing 1)")
        touch "$work/yes_session"
        several+=("$(session_listing "$sessions")")
    done
    rm -f "$work/yes_session"
    printf '%-28s %-24s\n' "idle wake-ups/s, 1 session" "$(session_wakeups 1)"
    printf '%-28s %-24s\n' "idle, $sessions sessions" "$(session_wakeups "$sessions")"
    printf '%-28s %-24s\n' "listing, 1 session (s)" "${one[*]}"
    printf '%-28s %-24s\n' "$sessions, yes in session 2 (s)" "${several[*]}"
    awk -v a="$(median "${one[@]}")" -v b="$(median "${several[@]}")" \
        'BEGIN { printf "medians: listing with %s sessions and yes / one session = %.3f\n", "'"$sessions"'", b / a }'
fi

# headless_count NAME CONFIG [LISTING [BYTES_PER_FLUSH]]: the listing replayed under callgrind; prints its
# instructions per byte.
headless_count() {
    valgrind --tool=callgrind --toggle-collect='*replayStream*' --callgrind-out-file="$work/$1.out" \
        "$replay" "$2" "${3:-$listing}" ${4:+"$4"} >"$work/$1.replay" 2>"$work/$1.err"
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
    if [ "${SMALL_FLUSH:-0}" = 1 ]; then
        echo "headless, a flush every 4 KB: $(headless_count small "$config" "$listing" 4096)"
        echo "headless, a flush every 4 KB, scrollback=0: $(headless_count small0 "$work/zarnak_scrollback0.ini" "$listing" 4096)"
        echo "headless, a flush every 4 KB, scrollback=1000: $(headless_count small1000 "$work/zarnak_scrollback1000.ini" "$listing" 4096)"
    fi
    if [ "${UTF8:-0}" = 1 ]; then
        echo "headless, UTF-8 listing: $(headless_count utf8 "$config" "$work/utf8_listing.txt")"
        echo "headless, UTF-8 listing, scrollback=0: $(headless_count utf8_0 "$work/zarnak_scrollback0.ini" "$work/utf8_listing.txt")"
    fi
    echo "where it goes (instructions of each function itself):"
    callgrind_annotate "$work/callgrind.out" 2>/dev/null | awk '/^-+$/ { rule++; next } rule == 6 && NF && ++n <= 8'
else
    echo "no $replay: build with -DZARNAK_BENCH=ON for the headless count"
fi
