// Defined in the test program, this sync() takes the place of the C library's for every caller in it.
#include "support/sync_probe.h"

#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::function<void()>& syncProbe() {
    static std::function<void()> probe;
    return probe;
}

}  // namespace

void onSync(std::function<void()> probe) { syncProbe() = std::move(probe); }

void sync() noexcept {
    if (syncProbe()) syncProbe()();
    syscall(SYS_sync);
}
