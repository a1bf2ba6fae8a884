// Whether a child's exec failed, told to its parent on a close-on-exec pipe: the exec closes the pipe
// unwritten, a failure writes its errno. A shell's own exit status cannot tell the two apart.
#pragma once

class ExecReport {
public:
    ExecReport() = default;
    ExecReport(const ExecReport&) = delete;
    ExecReport& operator=(const ExecReport&) = delete;
    ~ExecReport();

    // Before the fork; false when no pipe can be made, and then nothing is reported.
    bool open();
    // In the child, after a failed exec.
    void childFailed(int error);
    // In the parent, after the fork: waits for the exec; 0 when it happened (or the child ended without a
    // word), else the child's errno.
    int execError();

private:
    void closeEnd(int& fd);

    int readEnd = -1;
    int writeEnd = -1;
};
