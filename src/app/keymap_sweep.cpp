// The sweep of a missing key map answered as the kernel answers it.
#include "app/keymap_sweep.h"

#include <linux/keyboard.h>

bool answerFromSweep(KeymapSweep& sweep, int fd, kbentry& entry) {
    const bool next = sweep.map >= 0 && fd == sweep.fd && entry.kb_table == sweep.map && entry.kb_index == sweep.nextKey;
    if (!next) {
        sweep.map = -1;  // out of order: the kernel answers from here on
        return false;
    }
    entry.kb_value = K_HOLE;
    if (++sweep.nextKey == NR_KEYS) sweep.map = -1;
    return true;
}

void noteKernelAnswer(KeymapSweep& sweep, int fd, const kbentry& entry) {
    if (entry.kb_index == 0 && entry.kb_value == K_NOSUCHMAP) sweep = KeymapSweep{fd, entry.kb_table, 1};
}
