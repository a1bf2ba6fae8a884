#!/usr/bin/env bash
# Input latency of zarnak without and with GENERAL wake_on_input, against st, on one Xvfb in one run:
# key to shell and key to glyph for presses at random moments, a key during a 10 MB flood, Ctrl-C
# stopping `yes`, and the wake-ups of an idle terminal (strace's count of its waits and voluntary
# context switches over 5 s).
#
# The shell is a stand-in (a perl script bind-mounted over /bin/ash in a private mount namespace, as in
# burst_e2e.sh) that logs the monotonic time at which it reads each byte and echoes it back; key_latency
# sends the presses through XTest and polls the window for the echo's glyph.
#
# Usage: bench/key_latency.sh [zarnak binary] [presses]   (default: build/zarnak, 30)
#   SESSIONS=4   also key to shell and to glyph with GENERAL sessions=4 (and wake_on_input=true): every
#                session started with Left Alt+F2 and so on through xdotool, `yes` running in session 2,
#                the presses typed into session 1
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$source_dir/bench/bench_support.sh"
zarnak=$(realpath "${1:-$source_dir/build/zarnak}")
presses=${2:-30}
driver=$(dirname "$zarnak")/bench/key_latency
[ -x "$zarnak" ] || { echo "no zarnak binary at $zarnak" >&2; exit 1; }
[ -x "$driver" ] || { echo "no key_latency at $driver: build the benchmarks" >&2; exit 1; }
"$source_dir/scripts/setup" test

work=$(mktemp -d /tmp/zarnak-keys-XXXXXX)
xvfb_pid=""
terminal_pid=""
cleanup() {
    [ -n "$terminal_pid" ] && kill "$terminal_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap "exit 1" INT TERM

write_listing "$work/listing.txt" 10

# The stand-ins, by kind: echo (raw: log and echo each byte), flood (logs each byte while the listing
# is written over and over), yes (cooked: `yes` in the foreground, the time of its end logged), idle
# (sleeps), sessions (the first shell started echoes, the second runs yes, the others sleep: each
# takes the first number n for which it makes the directory session_n).
stand_in() {
    local kind=$1
    cat >"$work/ash_$kind" <<PERL
#!/usr/bin/perl
use Time::HiRes qw(clock_gettime CLOCK_MONOTONIC);
my \$kind = "$kind";
sub logTime { open(my \$log, ">>", "$work/shell.log"); printf \$log "%.6f\n", clock_gettime(CLOCK_MONOTONIC); close \$log; }
if (\$kind eq "sessions") {
    my \$n = 1;
    \$n++ until mkdir("$work/session_\$n");
    exec "/usr/bin/yes" if \$n == 2;
    exec "/bin/sleep", "1000" if \$n > 2;
    \$kind = "echo";
}
if (\$kind eq "idle") { exec "/bin/sleep", "1000"; }
if (\$kind eq "yes") {
    \$SIG{INT} = "IGNORE";
    my \$pid = fork();
    if (\$pid == 0) { \$SIG{INT} = "DEFAULT"; exec "/usr/bin/yes"; }
    waitpid(\$pid, 0);
    logTime();
    exec "/bin/sleep", "1000";
}
system("/usr/bin/stty", "raw", "-echo");
if (\$kind eq "flood" && fork() == 0) { system("/usr/bin/cat", "$work/listing.txt") while 1; }
while (sysread(STDIN, my \$byte, 1) == 1) { logTime(); syswrite(STDOUT, \$byte) if \$kind eq "echo"; }
PERL
    chmod +x "$work/ash_$kind"
}
for kind in echo flood yes idle sessions; do stand_in "$kind"; done

ash_target=$(readlink -f /bin/ash)
namespace=(unshare --mount)
[ "$(id -u)" -ne 0 ] && namespace=(unshare --user --map-root-user --mount)
with_shell=("${namespace[@]}" -- /bin/sh -c 'mount --bind "$work/ash_$0" "$ash_target" && exec "$@"')
export work ash_target

start_xvfb "$work"

# The shipped configuration with the key set first (the first value of a key counts).
for wake in false true; do
    { printf '[GENERAL]\nwake_on_input=%s\n' "$wake"; cat "$source_dir/zarnak.ini"; } >"$work/zarnak_$wake.ini"
done
sessions=${SESSIONS:-1}
{ printf '[GENERAL]\nwake_on_input=true\nsessions=%s\n' "$sessions"; cat "$source_dir/zarnak.ini"; } >"$work/zarnak_sessions.ini"
declare -A commands=(
    [sessions]="env SDL_VIDEODRIVER=x11 $zarnak $work/zarnak_sessions.ini"
    [before]="env SDL_VIDEODRIVER=x11 $zarnak $work/zarnak_false.ini"
    [after]="env SDL_VIDEODRIVER=x11 $zarnak $work/zarnak_true.ini"
    [st]="stterm -f Monospace:pixelsize=10 -g 53x20 -e /bin/ash"
)
terminals=(before after st)

# start KIND TERMINAL: the terminal with that stand-in; sets terminal_pid and window.
start() {
    : >"$work/shell.log"
    rm -rf "$work"/session_*
    # shellcheck disable=SC2086
    (cd "$work" && exec "${with_shell[@]}" "$1" ${commands[$2]}) >/dev/null 2>&1 &
    terminal_pid=$!
    window=$(xdotool search --sync --onlyvisible --pid "$terminal_pid" | head -n1)
    sleep 1  # the shell is up and has set its terminal
}
stop() {
    kill "$terminal_pid" 2>/dev/null || true
    wait "$terminal_pid" 2>/dev/null || true
    terminal_pid=""
}

echo "== key to shell and to glyph: $presses presses of x at random moments"
for terminal in "${terminals[@]}"; do
    start echo "$terminal"
    echo "-- $terminal"
    "$driver" "$window" "$work/shell.log" "$presses" x | tail -n2
    stop
done

echo "== a key during a flood of the 10 MB listing (key to shell)"
for terminal in "${terminals[@]}"; do
    start flood "$terminal"
    echo "-- $terminal"
    "$driver" "$window" "$work/shell.log" 10 x noglyph | tail -n1
    stop
done

echo "== Ctrl-C to the end of yes, which writes to the terminal without pause"
for terminal in "${terminals[@]}"; do
    echo "-- $terminal"
    for _ in 1 2 3; do
        start yes "$terminal"
        "$driver" "$window" "$work/shell.log" 1 c ctrl noglyph | sed -n 's/^press  1: shell *//p'
        stop
    done | paste -sd' '
done

# Blocking waits: the wait calls strace saw with a timeout other than zero (zero-timeout selects are
# SDL's looks at the X connection inside its event pump, and not wake-ups).
echo "== idle: 5 s with nothing typed"
for terminal in "${terminals[@]}"; do
    start idle "$terminal"
    first=$(awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$terminal_pid/status")
    sleep 5
    second=$(awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$terminal_pid/status")
    timeout -s INT 5 strace -f -p "$terminal_pid" -o "$work/strace.txt" 2>/dev/null || true
    awk -v terminal="$terminal" -v switches=$((second - first)) '
        / (pselect6|select|poll|ppoll|epoll_wait)\(/ && !/tv_sec=0, tv_nsec=0}/ && !/tv_usec=0}/ && !/, 0\) +=/ { waits++ }
        / = / && !/resumed>/ { calls++ }
        / resumed>/ { calls++ }
        END {
            printf "-- %-7s %.1f blocking waits/s, %.1f system calls/s (strace); %.1f voluntary context switches/s\n",
                terminal, waits / 5, calls / 5, switches / 5
        }' "$work/strace.txt"
    stop
done

if [ "$sessions" -gt 1 ]; then
    echo "== key to shell and to glyph in session 1 of $sessions, yes running in session 2: $presses presses"
    start sessions sessions
    show_sessions "$window" "$sessions"
    sleep 1
    started=$(find "$work" -maxdepth 1 -name 'session_*' | wc -l)
    echo "-- sessions ($started started)"
    "$driver" "$window" "$work/shell.log" "$presses" x | tail -n2
    stop
fi
