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

# build_insn_plugin CACHE WORK_DIRECTORY: qemu's instruction counting plugin (tests/plugin/insn.c of
# Debian's qemu source package; Debian's qemu-user loads plugins but ships none) built into CACHE/libinsn.so
# unless it is there, from the source package of the installed qemu-user, whose plugin interface it must
# match. Installs what it needs to build it.
build_insn_plugin() {
    local cache=$1 work=$2 sudo=() package version fetched
    [ -f "$cache/libinsn.so" ] && return 0
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    for package in libglib2.0-dev dpkg-dev; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
                "$package" </dev/null
    done
    version=$(dpkg-query -W -f='${source:Version}' qemu-user)
    [ -w "$(dirname "$cache")" ] || "${sudo[@]}" install -d "$(dirname "$cache")"
    [ -d "$cache" ] || "${sudo[@]}" install -d -o "$(id -u)" -g "$(id -g)" "$cache"
    fetched=$work/qemu
    mkdir "$fetched"
    # apt fetches as its own unprivileged user when run as root; scripts/static-root adds the deb-src entry.
    [ "$(id -u)" -eq 0 ] && id _apt >/dev/null 2>&1 && chown _apt "$fetched"
    (cd "$fetched" && apt-get source -qq --download-only "qemu=$version" </dev/null)
    tar -xf "$fetched"/qemu_*.orig.tar.* -C "$fetched" --strip-components=1 --wildcards \
        '*/tests/plugin/insn.c' '*/include/qemu/qemu-plugin.h'
    # shellcheck disable=SC2046 # pkg-config's flags are words
    gcc -O2 -shared -fPIC -I"$fetched/include/qemu" $(pkg-config --cflags glib-2.0) "$fetched/tests/plugin/insn.c" \
        -o "$cache/libinsn.so" $(pkg-config --libs glib-2.0)
}

# Builds a benchmark program natively (build/) and for armel (build-armel/), which scripts/cross-build set
# up, and sets native and armel to the two programs.
build_bench_pair() {
    local repository=$1 target=$2
    cmake -S "$repository" -B "$repository/build" -DZARNAK_BENCH=ON >/dev/null
    cmake --build "$repository/build" --target "$target" >/dev/null
    cmake -S "$repository" -B "$repository/build-armel" -DZARNAK_BENCH=ON >/dev/null
    cmake --build "$repository/build-armel" --target "$target" >/dev/null
    native=$repository/build/bench/$target
    armel=$repository/build-armel/$target
}

# Guest instructions of one run of the armel program with these arguments, counted by the plugin in
# $cache, with the libraries of $sysroot.
arm_instructions_of() {
    qemu-arm -L "$sysroot" -plugin "$cache/libinsn.so,inline=on" -d plugin "$armel" "$@" 2>&1 | sed -n 's/^insns: //p'
}
