// The floor under any terminal's processor time on a burst: a process that reads a file's bytes from a
// pseudo-terminal, as a terminal's main loop does (select, then a 4 KB read), and does nothing with them.
// What the kernel's line discipline costs the reader is in its processor time; bench/burst_e2e.sh measures
// it beside zarnak and st.
//
// Usage: pty_floor FILE   (prints the bytes read)
#include <pty.h>
#include <stdio.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    winsize size{};
    size.ws_row = 20;
    size.ws_col = 53;
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid == -1) {
        perror("forkpty");
        return 1;
    }
    if (pid == 0) {
        execl("/bin/cat", "cat", argv[1], static_cast<char*>(nullptr));
        _exit(127);
    }
    unsigned char buffer[4096];
    long long total = 0;
    for (;;) {
        fd_set readSet;
        FD_ZERO(&readSet);
        FD_SET(master, &readSet);
        if (select(master + 1, &readSet, nullptr, nullptr, nullptr) < 0) break;
        const ssize_t count = read(master, buffer, sizeof buffer);
        // The slave's last close reads as EIO.
        if (count <= 0) break;
        total += count;
    }
    waitpid(pid, nullptr, 0);
    printf("%lld bytes read\n", total);
    return 0;
}
