// The keys and buttons that ask for another session.
#include "input/session_keys.h"

#include "config/config.h"
#include "input/device_input.h"

namespace {

bool sessionKeysOn(const Config& config) { return config.sessions > 1; }

// Replaces the whole request, so steps asked for earlier are dropped: two steps on, then F3, leave
// show 2 and step 0.
void askToShow(SessionRequest& pending, int session) { pending = SessionRequest{session, 0}; }

void askToStep(SessionRequest& pending, int step) {
    if (pending.show >= 0) pending.show = -1;
    // Steps add up until the request is taken: Right twice and Left once leave 1.
    pending.step += step;
}

}  // namespace

bool sessionKeyDown(DeviceInput& input, const SDL_keysym& keysym, const Config& config) {
    if (!sessionKeysOn(config) || !(keysym.mod & KMOD_LALT)) return false;
    if (keysym.sym >= SDLK_F1 && keysym.sym <= SDLK_F6) {
        // SDL numbers the function keys in sequence, so F1 gives session 0 and F6 session 5.
        askToShow(input.sessionRequest, keysym.sym - SDLK_F1);
        return true;
    }
    if (keysym.sym == SDLK_LEFT || keysym.sym == SDLK_RIGHT) {
        askToStep(input.sessionRequest, keysym.sym == SDLK_LEFT ? -1 : 1);
        return true;
    }
    return false;
}

void sessionButtonDown(DeviceInput& input, const Config& config) {
    if (sessionKeysOn(config)) askToStep(input.sessionRequest, input.latches.fnHeld ? -1 : 1);
}

SessionRequest takeSessionRequest(DeviceInput& input) {
    const SessionRequest request = input.sessionRequest;
    // Reset to show -1 and step 0, so that one press is not served twice.
    input.sessionRequest = SessionRequest{};
    return request;
}
