// SDL's video and the background picture at start-up.
#pragma once

#include "config/config.h"

struct Display;
class InputWakeups;

// SDL video and joystick, the mouse pointer, Unicode keys and the text layer; exits 1 on failure. With
// wake_on_input, the input descriptors SDL opens are found for the main loop's wait.
void initVideo(const Config& config, Display& display, InputWakeups& wakeups);
// COLORS "background": loads the picture and shows it.
void loadBackgroundPicture(const Config& config, Display& display);
