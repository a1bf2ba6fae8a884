// The descriptors input arrives on, watched by the main loop's wait so that an input is taken as it
// comes instead of at the next tick. SDL still reads every event; these only wake the loop.
#pragma once

#include <sys/select.h>

// Before SDL opens its devices: notes which descriptors are open already.
void noteDescriptorsBeforeSdl();
// After the video mode and the joystick are open: the X11 connection, and our own descriptor on each
// device SDL opened since (the keyboard's terminal, the joystick, the mouse or touch screen).
void findInputWakeups();
// Watches fd. With drain, what arrives on it is read and thrown away (a device that gives each reader
// its own copy); without, it is never read (a terminal, whose bytes belong to SDL).
void watchInputDescriptor(int fd, bool drain);
void closeInputWakeups();

// Adds the watched descriptors that are not muted to readSet; returns the highest one added, or -1.
int addInputWakeups(fd_set& readSet);
// Input SDL or the X library already hold, which no descriptor will report.
bool inputAlreadyQueued();
// Reads our draining descriptors that readSet reports; true when any watched one is reported.
bool inputWakeupReported(const fd_set& readSet);
// A wake that brought no key, button or quit: the descriptors in readSet (and the queued check) are
// left out of the waits until the next tick, so a descriptor SDL does not empty cannot spin the loop.
void muteInputWakeups(const fd_set& readSet, bool queuedCheck);
// The tick: every watched descriptor is waited on again.
void unmuteInputWakeups();
