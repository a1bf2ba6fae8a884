// The static program's ioctl: linked with --wrap=ioctl, the calls of the libraries linked in (SDL's among
// them) come here. A read of a key map's entry may be answered without the kernel (keymap_sweep.h); every
// other call goes on to musl's ioctl unchanged.
#include <cstdarg>

#include "app/keymap_sweep.h"

extern "C" int __real_ioctl(int fd, int request, ...);

namespace {
KeymapSweep sweep;  // SDL's calls carry nothing of ours: the sweep lives for the program
}

extern "C" int __wrap_ioctl(int fd, int request, ...) {
    std::va_list arguments;
    va_start(arguments, request);
    void* argument = va_arg(arguments, void*);  // a pointer or an int: one word on the handheld
    va_end(arguments);
    if (static_cast<unsigned>(request) != KDGKBENT) return __real_ioctl(fd, request, argument);
    kbentry& entry = *static_cast<kbentry*>(argument);
    if (answerFromSweep(sweep, fd, entry)) return 0;
    const int result = __real_ioctl(fd, request, argument);
    if (result == 0) noteKernelAnswer(sweep, fd, entry);
    return result;
}
