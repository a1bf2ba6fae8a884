// The close-on-exec pipe between a child about to exec and its parent.
#include "pty/exec_report.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

ExecReport::~ExecReport() {
    closeEnd(readEnd);
    closeEnd(writeEnd);
}

bool ExecReport::open() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return false;
    readEnd = ends[0];
    writeEnd = ends[1];
    return true;
}

void ExecReport::childFailed(int error) {
    closeEnd(readEnd);
    if (writeEnd < 0) return;
    ssize_t written;
    do written = write(writeEnd, &error, sizeof error);
    while (written == -1 && errno == EINTR);
    closeEnd(writeEnd);
}

int ExecReport::execError() {
    // The parent's copy of the write end must go, or the read would never see the exec's close.
    closeEnd(writeEnd);
    if (readEnd < 0) return 0;
    int error = 0;
    ssize_t count;
    do count = read(readEnd, &error, sizeof error);
    while (count == -1 && errno == EINTR);
    closeEnd(readEnd);
    return count == static_cast<ssize_t>(sizeof error) ? error : 0;
}

void ExecReport::closeEnd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}
