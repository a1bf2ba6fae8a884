# Sourced by the end-to-end benches: the listing they pour through a terminal, and their Xvfb.

# write_listing FILE MEGABYTES: lines like `ls -l` writes them, about 55 bytes each (10 MB: about 190 000).
write_listing() {
    awk -v bytes=$(($2 * 1024 * 1024)) 'BEGIN {
        for (i = 0; total < bytes; ++i) {
            line = sprintf("-rw-r--r-- 1 root root %7d Jan  1 12:%02d f%06d.txt", (i * 7919) % 9999999, i % 60, i)
            print line
            total += length(line) + 1
        }
    }' >"$1"
}

# start_xvfb WORK_DIRECTORY: sets xvfb_pid and exports DISPLAY. Xvfb tells its display number once it
# is ready; -noreset keeps it from resetting between clients.
start_xvfb() {
    exec 5>"$1/display"
    Xvfb -displayfd 5 -noreset -screen 0 640x480x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    exec 5>&-
    for _ in $(seq 100); do [ -s "$1/display" ] && break; sleep 0.05; done
    export DISPLAY=":$(head -n1 "$1/display")"
}

# write_utf8_listing FILE MEGABYTES: the same lines with names in Greek, Cyrillic, Polish and Czech
# letters, arrows and box pieces (two bytes each, the arrows and box pieces three): UTF-8 beyond ASCII
# on every line.
write_utf8_listing() {
    LC_ALL=C awk -v bytes=$(($2 * 1024 * 1024)) 'BEGIN {
        split("αβγδεζηθ|жизньмир|źdźbłoął|příliščž|→↑←↓|─│┌┐", names, "|")
        for (i = 0; total < bytes; ++i) {
            line = sprintf("-rw-r--r-- 1 root root %7d Jan  1 12:%02d %s%06d.txt", (i * 7919) % 9999999, i % 60,
                           names[i % 6 + 1], i)
            print line
            total += length(line) + 1
        }
    }' >"$1"
}

# show_sessions WINDOW COUNT: starts sessions 2 to COUNT of the zarnak in WINDOW with Left Alt+F2 and
# so on, as a user would, and shows session 1 again.
show_sessions() {
    xdotool windowfocus --sync "$1"
    for n in $(seq 2 "$2") 1; do
        xdotool key --delay 50 "alt+F$n"
        sleep 0.5  # the session's shell starts
    done
}
