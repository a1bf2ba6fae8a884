// Xvfb started with -displayfd, so parallel tests never race for a display number.
#include "x_server.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace {

// Reads the display number Xvfb writes once it is ready; empty on timeout or early exit.
std::string readDisplayNumber(int fd, std::chrono::milliseconds timeout) {
    std::string text;
    auto deadline = std::chrono::steady_clock::now() + timeout;
    // The number can arrive in pieces, so text grows until a newline ends it. Each poll waits 100
    // ms at most, which lets the loop look at the deadline again; an interrupted poll is simply
    // retried.
    while (text.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd readable{fd, POLLIN, 0};
        if (poll(&readable, 1, 100) <= 0) continue;
        char buffer[32];
        ssize_t count = read(fd, buffer, sizeof buffer);
        // A count of 0 means every write end of the pipe is closed, as when Xvfb has exited early.
        if (count <= 0) break;
        text.append(buffer, static_cast<size_t>(count));
    }
    if (text.find('\n') == std::string::npos) return "";
    return text.substr(0, text.find('\n'));
}

} // namespace

XvfbServer::XvfbServer(Reset reset) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    LaunchOptions options;
    options.arguments = {"/usr/bin/Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "640x480x24",
                         "-nolisten", "tcp"};
    if (reset == Reset::never) options.arguments.push_back("-noreset");
    options.passFd = fds[1];
    server = std::make_unique<ChildProcess>(options);
    // The parent's copy of the write end has to go before the read: while it stays open, the pipe
    // never reports end of file and an early exit of Xvfb would cost the full 15 seconds.
    close(fds[1]);
    std::string number = readDisplayNumber(fds[0], std::chrono::seconds(15));
    close(fds[0]);
    if (number.empty()) throw std::runtime_error("Xvfb did not report a display number");
    displayName = ":" + number;
}

XvfbServer::~XvfbServer() {
    // SIGTERM lets Xvfb remove its lock file and socket; SIGKILL if it lingers.
    server->signal(SIGTERM);
    server->waitForExit(std::chrono::seconds(3));
}

void XvfbServer::end(int signalNumber) {
    server->signal(signalNumber);
    server->waitForExit(std::chrono::seconds(3));
    if (signalNumber != SIGKILL) return;
    // The display name ":7" gives "7", so the lock is /tmp/.X7-lock and the socket
    // /tmp/.X11-unix/X7.
    const std::string number = displayName.substr(1);
    unlink(("/tmp/.X" + number + "-lock").c_str());
    unlink(("/tmp/.X11-unix/X" + number).c_str());
}

bool sendCloseRequest(const std::string& display, unsigned long window) {
    Display* connection = XOpenDisplay(display.c_str());
    if (!connection) return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(connection, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(connection, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window, whatever events it selected.
    Status sent = XSendEvent(connection, window, False, NoEventMask, &event);
    XSync(connection, False);
    XCloseDisplay(connection);
    return sent != 0;
}

bool bindKeysyms(const std::string& display, const std::vector<unsigned long>& keysyms) {
    Display* connection = XOpenDisplay(display.c_str());
    if (!connection) return false;
    int firstCode = 0;
    int lastCode = 0;
    XDisplayKeycodes(connection, &firstCode, &lastCode);
    int perCode = 0;
    KeySym* map = XGetKeyboardMapping(connection, static_cast<KeyCode>(firstCode), lastCode - firstCode + 1, &perCode);
    std::size_t bound = 0;
    // Works down from the highest keycode. The map holds perCode symbols for each code, starting
    // at firstCode: with firstCode 8 and perCode 7, code 10 begins at index 14. A code counts as
    // free only if all of its symbols are NoSymbol.
    for (int code = lastCode; code >= firstCode && bound < keysyms.size(); --code) {
        const KeySym* symbols = map + (code - firstCode) * perCode;
        bool unused = true;
        for (int k = 0; k < perCode; ++k) unused = unused && symbols[k] == NoSymbol;
        if (!unused) continue;
        KeySym symbol = keysyms[bound++];
        XChangeKeyboardMapping(connection, code, 1, &symbol, 1);
    }
    XFree(map);
    XSync(connection, False);
    XCloseDisplay(connection);
    // False when the free keycodes ran out first; the keysyms bound until then stay bound.
    return bound == keysyms.size();
}
