// The descriptors input arrives on, watched by the main loop's wait so that an input is taken as it
// comes instead of at the next tick. SDL still reads every event; these only wake the loop.
#pragma once

#include <sys/select.h>

#include <vector>

struct _XDisplay;

// One per main loop: made by main, filled by the video's start, then moved into the loop's state.
class InputWakeups {
public:
    // Before SDL opens its devices: notes which descriptors are open already.
    void noteDescriptorsBeforeSdl();
    // After the video mode and the joystick are open: the X11 connection, and our own descriptor on each
    // device SDL opened since (the keyboard's terminal, the joystick, the mouse or touch screen).
    void find();
    // Watches fd. With drain, what arrives on it is read and thrown away (a device that gives each reader
    // its own copy); without, it is never read (a terminal, whose bytes belong to SDL).
    void watch(int fd, bool drain);
    void closeAll();

    // Adds the watched descriptors that are not muted to readSet; returns the highest one added, or -1.
    int addTo(fd_set& readSet) const;
    // Input SDL or the X library already hold, which no descriptor will report.
    bool inputAlreadyQueued() const;
    // Reads our draining descriptors that readSet reports; true when any watched one is reported.
    bool reported(const fd_set& readSet) const;
    // A wake that brought no key, button or quit: the descriptors in readSet (and the queued check) are
    // left out of the waits until the next tick, so a descriptor SDL does not empty cannot spin the loop.
    void mute(const fd_set& readSet, bool queuedCheck);
    // The tick: every watched descriptor is waited on again.
    void unmute();

private:
    struct Wakeup {
        int fd;
        bool ours;   // opened here: closed with the rest
        bool drain;  // read and discarded when reported
        bool muted;  // left out of the waits until the next tick
    };

    void watchDeviceOf(int sdlFd);
    void watchXConnection();

    std::vector<Wakeup> wakeups_;
    std::vector<int> openBeforeSdl_;
    _XDisplay* xDisplay_ = nullptr;  // SDL's event connection, whose queue the X library may fill
    bool queuedCheckMuted_ = false;
};
