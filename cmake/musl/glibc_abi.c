/* What glibc has and musl does not: for the cross compiler's libstdc++, built against glibc, and the program. */
#include <fcntl.h>
#include <stdlib.h>
#include <stdint.h>
#include <sys/random.h>
#include <unistd.h>

/* Zero: the program may have threads, so libstdc++ keeps its reference counts atomic. */
char __libc_single_threaded = 0;

/* std::random_device's default source; kernels before 3.17 have no getrandom. */
uint32_t arc4random(void) {
    uint32_t value = 0;
    if (getrandom(&value, sizeof value, 0) == (ssize_t)sizeof value) return value;
    int fd = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        if (read(fd, &value, sizeof value) != (ssize_t)sizeof value) value = 0;
        close(fd);
    }
    return value;
}

/* A new pseudo-terminal master, as glibc opens it. */
int getpt(void) { return posix_openpt(O_RDWR | O_NOCTTY); }
