// What input keeps from one event to the next. One for the device, whichever session is shown: made at
// start-up and passed by reference, like the Config, to whatever takes events.
#pragma once

#include <cstdint>
#include <optional>

#include "display/geometry.h"
#include "input/clipboard.h"
#include "input/copy_mode.h"
#include "input/event_dispatch.h"
#include "input/exit_question.h"
#include "input/modifiers.h"
#include "input/session_keys.h"
#include "input/shift_map.h"
#include "input/suggestions.h"
#include "input/touch_select.h"
#include "sessions/sessions.h"
#include "vkeyboard/touch_drag.h"
#include "vkeyboard/virtual_keyboard.h"

struct DeviceInput {
    explicit DeviceInput(Sessions& all) : sessions(&all) {}

    Sessions* sessions;                   // never null: what is typed goes to the shown one's queue
    Latches latches;                      // the modifier latches and fn
    EventRepeat repeat;                   // the last event taken, dispatched again while held
    uint32_t stickMask = 0;               // bit n: the stick's direction button n was active at the last poll
    ShiftMap shiftMap;                    // USBKEYBOARD's shifted non-letters
    SessionRequest sessionRequest;        // the switch of session asked for since the main loop took the last
    std::optional<TextFont> zoomRequest;  // the font asked for likewise
    CopyMode copyMode;
    ExitQuestion exitQuestion;            // the question before an exit that ends several shells
    TouchSelection touchSelection;
    TouchDrag touchDrag;
    Clipboard clipboard;
    Suggestions suggestions;              // for the word being typed to the shown session's shell
    OnScreenKeys onScreen;                // the on-screen keyboard, when one was built
};
