// The keys and buttons that ask for another session.
#include "input/session_keys.h"

#include "input/modifiers.h"

bool sessionKeysOn = false;

namespace {

SessionRequest pending;

// A direct choice replaces whatever was pending, gathered steps included.
void askToShow(int session) { pending = SessionRequest{session, 0}; }

// Steps add up until taken: Right twice leaves 2, Right then Left leaves 0. An earlier direct
// choice is dropped, so the two kinds are never pending together.
void askToStep(int step) {
    if (pending.show >= 0) pending.show = -1;
    pending.step += step;
}

}  // namespace

bool sessionKeyDown(const SDL_keysym& keysym) {
    if (!sessionKeysOn || !(keysym.mod & KMOD_LALT)) return false;
    // SDL numbers these keys consecutively, so F3 gives session 2.
    if (keysym.sym >= SDLK_F1 && keysym.sym <= SDLK_F6) {
        askToShow(keysym.sym - SDLK_F1);
        return true;
    }
    if (keysym.sym == SDLK_LEFT || keysym.sym == SDLK_RIGHT) {
        askToStep(keysym.sym == SDLK_LEFT ? -1 : 1);
        return true;
    }
    return false;
}

void sessionButtonDown() {
    if (sessionKeysOn) askToStep(fnHeld ? -1 : 1);
}

SessionRequest takeSessionRequest() {
    const SessionRequest request = pending;
    // Without this reset the next call would return the same switch again.
    pending = SessionRequest{};
    return request;
}
