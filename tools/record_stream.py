#!/usr/bin/env python3
"""Records every byte a program writes to its terminal while a script of keystrokes is typed at it.

    tools/record_stream.py OUTPUT [--cwd DIR] [--home DIR] -- COMMAND [ARGUMENT...] < KEYS

The program runs on a pseudo-terminal of 20 rows x 53 columns (the terminal's size with the on-screen
keyboard) with TERM=linux, LANG=LC_ALL=C and no other variable but PATH, HOME and LESSHISTFILE.
KEYS holds one step a line:
    pause SECONDS        wait, reading what the program writes meanwhile
    type TEXT            type TEXT one byte at a time
    key TEXT             send TEXT in one write, as a terminal sends a key's escape sequence
                         (in TEXT \\e, \\r, \\n, \\t, \\\\ and \\xHH are escapes, the rest is itself in UTF-8)
    # ...                a comment; blank lines are skipped
After the last step the program has 10 seconds to end; the recording is written only when it ended.
"""

import argparse
import fcntl
import io
import os
import pty
import select
import signal
import struct
import sys
import termios
import time

ROWS = 20
COLUMNS = 53
EXIT_GRACE = 10.0


def unescape(text):
    out = bytearray()
    i = 0
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text):
            n = text[i + 1]
            simple = {"e": 0x1B, "r": 0x0D, "n": 0x0A, "t": 0x09, "\\": 0x5C}
            if n in simple:
                out.append(simple[n])
                i += 2
                continue
            if n == "x" and i + 3 < len(text):
                out.append(int(text[i + 2:i + 4], 16))
                i += 4
                continue
        out += c.encode("utf-8")
        i += 1
    return bytes(out)


def read_steps(stream):
    steps = []
    for number, line in enumerate(stream, 1):
        line = line.rstrip("\n")
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        word, _, rest = line.partition(" ")
        if word == "pause":
            steps.append(("pause", float(rest)))
        elif word in ("type", "key"):
            steps.append((word, unescape(rest)))
        else:
            sys.exit(f"keys line {number}: unknown step {word!r}")
    return steps


def spawn(command, cwd, home):
    pid, master = pty.fork()
    if pid == 0:
        # Sized before the program starts, so its first look at the terminal finds 20 x 53.
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
        os.chdir(cwd)
        environment = {
            "PATH": "/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin",
            "TERM": "linux",
            "LANG": "C",
            "LC_ALL": "C",
            "HOME": home,
            "LESSHISTFILE": "-",
        }
        try:
            os.execvpe(command[0], command, environment)
        except OSError as error:
            os.write(2, f"{command[0]}: {error}\n".encode())
        os._exit(127)
    return pid, master


def drain(master, captured, seconds):
    """Reads output for seconds; returns False once the program closed its side."""
    deadline = time.monotonic() + seconds
    while True:
        left = deadline - time.monotonic()
        if left <= 0:
            return True
        ready, _, _ = select.select([master], [], [], left)
        if not ready:
            return True
        try:
            data = os.read(master, 65536)
        except OSError:
            return False
        if not data:
            return False
        captured += data


def main():
    if "--" not in sys.argv:
        sys.exit(__doc__)
    split = sys.argv.index("--")
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("output")
    parser.add_argument("--cwd", default=".")
    parser.add_argument("--home", default=None)
    arguments = parser.parse_args(sys.argv[1:split])
    command = sys.argv[split + 1:]
    if not command:
        parser.error("no command")
    steps = read_steps(io.TextIOWrapper(sys.stdin.buffer, encoding="utf-8"))
    cwd = os.path.abspath(arguments.cwd)
    pid, master = spawn(command, cwd, os.path.abspath(arguments.home or cwd))

    captured = bytearray()
    open_side = True
    for kind, value in steps:
        if not open_side:
            break
        if kind == "pause":
            open_side = drain(master, captured, value)
        else:
            pieces = [value[i:i + 1] for i in range(len(value))] if kind == "type" else [value]
            for piece in pieces:
                os.write(master, piece)
                open_side = drain(master, captured, 0.05)
    deadline = time.monotonic() + EXIT_GRACE
    while open_side and time.monotonic() < deadline:
        open_side = drain(master, captured, deadline - time.monotonic())
    ended, status = os.waitpid(pid, os.WNOHANG)
    if not ended:
        time.sleep(0.5)
        ended, status = os.waitpid(pid, os.WNOHANG)
    if not ended:
        os.kill(pid, signal.SIGKILL)
        os.waitpid(pid, 0)
        sys.exit(f"{command[0]} did not end after the last key")
    os.close(master)
    if not captured:
        sys.exit(f"{command[0]} wrote nothing")
    with open(arguments.output, "wb") as out:
        out.write(captured)
    print(f"{arguments.output}: {len(captured)} bytes, exit status {os.waitstatus_to_exitcode(status)}")


if __name__ == "__main__":
    main()
