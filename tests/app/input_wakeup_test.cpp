// The main loop's wait on the descriptors input arrives on: a wake takes the events before the tick, a
// quiet descriptor leaves the wait to the tick, and one that brings nothing cannot spin the loop.
#include "config/config.h"
#include "app/input_wakeup.h"

#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <thread>
#include <vector>

#include "app/main_loop.h"
#include "input/event_dispatch.h"
#include "sessions/sessions.h"
#include "support/raw_pty_loop.h"

namespace {

long long microsOf(const timespec& time) { return time.tv_sec * 1000000LL + time.tv_nsec / 1000; }

long long microsNow() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return microsOf(now);
}

SDL_Event keyDown(char character) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = static_cast<SDLKey>(character);
    event.key.keysym.unicode = static_cast<Uint16>(character);
    return event;
}

class InputWakeup : public RawPtyLoop {
protected:
    void SetUp() override {
        RawPtyLoop::SetUp();
        SDL_Event stale;
        while (SDL_PollEvent(&stale)) {
        }
        ASSERT_EQ(pipe2(input, O_NONBLOCK | O_CLOEXEC), 0);
    }
    void TearDown() override {
        state.wakeups.closeAll();
        close(input[0]);
        close(input[1]);
        RawPtyLoop::TearDown();
    }
    // A pass that begins right after a tick: the next one is due in 90 ms.
    void passAfterATick() {
        state.lastTick = timespec{};
        clock_gettime(CLOCK_MONOTONIC, &state.lastTick);
        tickStart = microsOf(state.lastTick);
        mainLoopPass(state);
    }
    bool tickTaken() const { return microsOf(state.lastTick) != tickStart; }
    bool tickDueNow() const { return microsNow() - microsOf(state.lastTick) > 90000; }
    void makeReadable() { ASSERT_EQ(write(input[1], "i", 1), 1); }
    bool waitedOn() const {
        fd_set readSet;
        FD_ZERO(&readSet);
        return state.wakeups.addTo(readSet) == input[0];
    }
    int pendingBytes() const {
        int count = 0;
        ioctl(input[0], FIONREAD, &count);
        return count;
    }

    int input[2] = {-1, -1};
    long long tickStart = 0;
};

}  // namespace

TEST_F(InputWakeup, AKeyArrivingWithItsDescriptorIsDispatchedBeforeTheTick) {
    state.wakeups.watch(input[0], true);
    // The event and the byte on the descriptor come while the pass waits, as a key from the X server.
    std::thread device([&] {
        usleep(20000);
        SDL_Event event = keyDown('k');
        SDL_PushEvent(&event);
        makeReadable();
    });
    passAfterATick();
    device.join();
    EXPECT_EQ(shownQueue().text(), "k");
    EXPECT_FALSE(tickTaken());
    EXPECT_EQ(state.blinkCountdown, 5);
    EXPECT_EQ(pendingBytes(), 0) << "what our own descriptor brought is read and dropped";
}

TEST_F(InputWakeup, EventsSdlAlreadyHoldsAreTakenWithoutWaitingForADescriptor) {
    state.wakeups.watch(input[0], true);
    SDL_Event event = keyDown('q');
    SDL_PushEvent(&event);
    passAfterATick();
    EXPECT_EQ(shownQueue().text(), "q");
    EXPECT_FALSE(tickTaken());
}

TEST_F(InputWakeup, WithNothingReadyThePassWaitsForTheTick) {
    state.wakeups.watch(input[0], true);
    passAfterATick();
    EXPECT_TRUE(tickDueNow());
    EXPECT_TRUE(shownQueue().empty());
}

TEST_F(InputWakeup, WithoutAWatchedDescriptorAnEventWaitsForTheTickAsBefore) {
    SDL_Event event = keyDown('t');
    SDL_PushEvent(&event);
    passAfterATick();
    EXPECT_TRUE(shownQueue().empty());
    EXPECT_TRUE(tickDueNow());
    mainLoopPass(state);  // the tick takes it, and the pass writes it
    EXPECT_TRUE(tickTaken());
    char sent[8] = {};
    EXPECT_EQ(read(slave, sent, sizeof sent), 1);
    EXPECT_EQ(sent[0], 't');
}

TEST_F(InputWakeup, ADescriptorThatStaysReadableWithoutEventsIsLeftOutUntilTheTick) {
    // Never read by us, as a terminal whose bytes belong to SDL: it stays readable.
    state.wakeups.watch(input[0], false);
    makeReadable();
    passAfterATick();  // woken, no event
    EXPECT_FALSE(tickTaken());
    EXPECT_FALSE(waitedOn());
    mainLoopPass(state);  // waits for the tick instead of waking again at once
    EXPECT_TRUE(tickDueNow());
    EXPECT_FALSE(waitedOn());
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    tickIfDue(state, now);  // the tick: waited on again
    EXPECT_TRUE(tickTaken());
    EXPECT_TRUE(waitedOn());
    mainLoopPass(state);  // woken at once, and left out again
    EXPECT_EQ(microsOf(state.lastTick), microsOf(now));
    EXPECT_FALSE(waitedOn());
    EXPECT_EQ(pendingBytes(), 1);
}

TEST_F(InputWakeup, WhatOpensAfterTheNoteIsWatchedThroughADescriptorOfOurOwn) {
    state.wakeups.noteDescriptorsBeforeSdl();  // input is open already: not SDL's
    int daemonPipe[2];  // as a mouse daemon's pipe SDL reads
    ASSERT_EQ(pipe2(daemonPipe, O_NONBLOCK | O_CLOEXEC), 0);
    const int null = open("/dev/null", O_RDONLY | O_CLOEXEC);  // a device that brings no input
    state.wakeups.find();

    fd_set readSet;
    FD_ZERO(&readSet);
    const int highest = state.wakeups.addTo(readSet);
    std::vector<int> watched;
    for (int fd = 0; fd <= highest; ++fd)
        if (FD_ISSET(fd, &readSet)) watched.push_back(fd);
    ASSERT_EQ(watched.size(), 1u);
    for (int theirs : {input[0], input[1], daemonPipe[0], daemonPipe[1], null}) EXPECT_NE(watched[0], theirs);

    // Ours reads the same pipe: a byte for SDL wakes the pass, and stays there for SDL.
    ASSERT_EQ(write(daemonPipe[1], "m", 1), 1);
    passAfterATick();
    EXPECT_FALSE(tickTaken());
    char byte = 0;
    EXPECT_EQ(read(daemonPipe[0], &byte, 1), 1);
    EXPECT_EQ(byte, 'm');
    close(daemonPipe[0]);
    close(daemonPipe[1]);
    close(null);
}

TEST_F(InputWakeup, AfterAWakeWithoutInputTheTickLetsEventsSdlHoldsWakeThePassAgain) {
    state.wakeups.watch(input[0], true);
    SDL_Event other{};
    other.type = SDL_USEREVENT;  // held by SDL, and no key, button or quit
    SDL_PushEvent(&other);
    passAfterATick();  // woken by what SDL holds, which brings no input: the check is left out
    EXPECT_FALSE(tickTaken());
    SDL_Event early = keyDown('e');
    SDL_PushEvent(&early);
    EXPECT_FALSE(state.wakeups.inputAlreadyQueued()) << "the key waits for the tick";

    timespec due = state.lastTick;
    due.tv_sec += 1;
    tickIfDue(state, due);  // the tick takes it, and looks at what SDL holds again from now on
    EXPECT_EQ(shownQueue().text(), "e");
    shownQueue().clear();

    SDL_Event next = keyDown('n');
    SDL_PushEvent(&next);
    EXPECT_TRUE(state.wakeups.inputAlreadyQueued());
    passAfterATick();
    EXPECT_EQ(shownQueue().text(), "n") << "taken as it came, not at the tick";
    EXPECT_FALSE(tickTaken());
}
