// Preloaded into the program under test: each sync() first appends "sync PID" and a line feed to the file
// ZARNAK_SYNC_LOG names, then flushes the file systems as the C library's does.
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <unistd.h>

extern "C" void sync() noexcept {
    if (const char* path = getenv("ZARNAK_SYNC_LOG")) {
        int log = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (log >= 0) {
            char line[32];
            int length = snprintf(line, sizeof line, "sync %d\n", static_cast<int>(getpid()));
            if (write(log, line, static_cast<size_t>(length)) < 0) {
                // The test sees no line and fails; the flush still happens.
            }
            close(log);
        }
    }
    syscall(SYS_sync);
}
