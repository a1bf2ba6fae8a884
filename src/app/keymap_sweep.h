// SDL's framebuffer keyboard reads every key of each of the 256 key maps as it starts, one ioctl a key, in
// order. The kernel answers a map it has not allocated with K_NOSUCHMAP for its first key and K_HOLE for each
// of the others, and a console has few maps allocated: nearly all of those 65,536 calls ask for a hole, over a
// second of the start in the emulated handheld. Once the kernel has said a map is missing, the rest of its
// sweep is answered here, as the kernel would; any other read goes to the kernel.
#pragma once

#include <linux/kd.h>

struct KeymapSweep {
    int fd = -1;      // the console the kernel said the map is missing on
    int map = -1;     // that map; -1: none
    int nextKey = 0;  // the key of it the sweep reads next
};

// Whether the read of entry on fd is the next of a missing map's sweep; then entry holds the answer.
bool answerFromSweep(KeymapSweep& sweep, int fd, kbentry& entry);
// The kernel's answer to the read of entry on fd, which may start a missing map's sweep.
void noteKernelAnswer(KeymapSweep& sweep, int fd, const kbentry& entry);
