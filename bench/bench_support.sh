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
