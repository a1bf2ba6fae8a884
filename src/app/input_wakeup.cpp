// Wake-up descriptors: found from what SDL opened, watched by the wait, drained when they are ours.
#include "app/input_wakeup.h"

#include <SDL.h>
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

// A build for a device without the X headers (the handheld's) has no X connection to watch.
#if defined(SDL_VIDEO_DRIVER_X11) && __has_include(<X11/Xlib.h>)
#define ZARNAK_WATCH_X_CONNECTION 1
#include <SDL_syswm.h>
#endif

namespace {

// Linux's device numbers (Documentation/admin-guide/devices.txt).
constexpr unsigned ttyMajor = 4;        // virtual consoles /dev/tty0 to /dev/tty63, serial lines
constexpr unsigned ttyAuxMajor = 5;     // /dev/tty (minor 0), /dev/console (minor 1)
constexpr unsigned miscMajor = 10;      // minor 1: /dev/psaux
constexpr unsigned psauxMinor = 1;
constexpr unsigned inputMajor = 13;     // /dev/input: jsN, mouseN, mice, eventN

std::vector<int> openDescriptors() {
    std::vector<int> open;
    DIR* directory = opendir("/proc/self/fd");
    if (!directory) return open;
    const int own = dirfd(directory);
    while (dirent* entry = readdir(directory)) {
        char* end = nullptr;
        const long fd = strtol(entry->d_name, &end, 10);
        if (end != entry->d_name && *end == '\0' && fd != own) open.push_back(static_cast<int>(fd));
    }
    closedir(directory);
    return open;
}

void drainDescriptor(int fd) {
    char discarded[256];
    // Bounded: a device that never stops writing must not hold up the pass.
    for (int reads = 0; reads < 64 && read(fd, discarded, sizeof discarded) > 0; ++reads) {
    }
}

// What our own descriptor on a device SDL opened does: watch a terminal, drain an input device.
enum class DeviceKind { unwatched, terminal, inputDevice };

DeviceKind kindOf(const struct stat& status) {
    if (S_ISFIFO(status.st_mode)) return DeviceKind::terminal;  // a mouse daemon's pipe: its bytes are SDL's
    if (!S_ISCHR(status.st_mode)) return DeviceKind::unwatched;
    const unsigned deviceMajor = major(status.st_rdev);
    const unsigned deviceMinor = minor(status.st_rdev);
    if (deviceMajor == ttyMajor || (deviceMajor == ttyAuxMajor && deviceMinor <= 1)) return DeviceKind::terminal;
    if (deviceMajor == inputMajor || (deviceMajor == miscMajor && deviceMinor == psauxMinor))
        return DeviceKind::inputDevice;
    return DeviceKind::unwatched;  // the framebuffer and anything else
}

}  // namespace

// Opens the device behind SDL's descriptor once more, for waking only.
void InputWakeups::watchDeviceOf(int sdlFd) {
    // Input comes only on what SDL reads.
    const int flags = fcntl(sdlFd, F_GETFL);
    if (flags < 0 || (flags & O_ACCMODE) == O_WRONLY) return;
    struct stat status;
    if (fstat(sdlFd, &status) != 0) return;
    const DeviceKind kind = kindOf(status);
    if (kind == DeviceKind::unwatched) return;
    char path[32];
    snprintf(path, sizeof path, "/proc/self/fd/%d", sdlFd);
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;  // that input keeps the tick
    const bool drain = kind == DeviceKind::inputDevice;
    if (drain) drainDescriptor(fd);  // a joystick greets a new reader with its whole state
    wakeups_.push_back(Wakeup{fd, true, drain, false});
}

void InputWakeups::watchXConnection() {
#ifdef ZARNAK_WATCH_X_CONNECTION
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11) return;
    xDisplay_ = info.info.x11.display;
    // The X library's own descriptor: never read here, SDL's event pump reads it.
    wakeups_.push_back(Wakeup{ConnectionNumber(xDisplay_), false, false, false});
#endif
}

void InputWakeups::noteDescriptorsBeforeSdl() { openBeforeSdl_ = openDescriptors(); }

void InputWakeups::find() {
    watchXConnection();
    for (int fd : openDescriptors()) {
        if (std::find(openBeforeSdl_.begin(), openBeforeSdl_.end(), fd) != openBeforeSdl_.end()) continue;
        const bool watchedAlready = std::any_of(wakeups_.begin(), wakeups_.end(),
                                                [fd](const Wakeup& wakeup) { return wakeup.fd == fd; });
        if (!watchedAlready) watchDeviceOf(fd);
    }
    openBeforeSdl_.clear();
}

void InputWakeups::watch(int fd, bool drain) { wakeups_.push_back(Wakeup{fd, false, drain, false}); }

void InputWakeups::closeAll() {
    for (const Wakeup& wakeup : wakeups_)
        if (wakeup.ours) close(wakeup.fd);
    wakeups_.clear();
    xDisplay_ = nullptr;
    queuedCheckMuted_ = false;
}

int InputWakeups::addTo(fd_set& readSet) const {
    int highest = -1;
    for (const Wakeup& wakeup : wakeups_) {
        if (wakeup.muted || wakeup.fd >= FD_SETSIZE) continue;
        FD_SET(wakeup.fd, &readSet);
        highest = std::max(highest, wakeup.fd);
    }
    return highest;
}

bool InputWakeups::inputAlreadyQueued() const {
    if (wakeups_.empty() || queuedCheckMuted_) return false;
    SDL_Event next;
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) > 0) return true;
#ifdef ZARNAK_WATCH_X_CONNECTION
    // Read by an earlier round trip (the flush waits for the server), so the socket is quiet.
    if (xDisplay_ && QLength(xDisplay_) > 0) return true;
#endif
    return false;
}

bool InputWakeups::reported(const fd_set& readSet) const {
    bool any = false;
    for (const Wakeup& wakeup : wakeups_) {
        if (wakeup.muted || wakeup.fd >= FD_SETSIZE || !FD_ISSET(wakeup.fd, &readSet)) continue;
        if (wakeup.drain) drainDescriptor(wakeup.fd);
        any = true;
    }
    return any;
}

void InputWakeups::mute(const fd_set& readSet, bool queuedCheck) {
    for (Wakeup& wakeup : wakeups_)
        if (wakeup.fd < FD_SETSIZE && FD_ISSET(wakeup.fd, &readSet)) wakeup.muted = true;
    if (queuedCheck) queuedCheckMuted_ = true;
}

void InputWakeups::unmute() {
    for (Wakeup& wakeup : wakeups_) wakeup.muted = false;
    queuedCheckMuted_ = false;
}
