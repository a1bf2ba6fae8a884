// The touch screen, read through SDL's mouse state once per tick.
#pragma once

struct Surfaces;

class TouchState {
public:
    void reset();
    bool open();
    // The pointer's state, its position in the screen's pixels (a scaled window's taken back).
    bool poll(const Surfaces& surfaces);
    bool isPressed() const;

    int x = 0;             // pixel position of the last touch
    int y = 0;
    bool pressed = false;  // the last poll saw a touch
    bool leftPressed = false;  // with the left button (a desktop's other buttons count as touches too)
};
