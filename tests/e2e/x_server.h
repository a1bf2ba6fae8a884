// A private X server for one test: Xvfb on a display number it picks itself, and the X calls the bench needs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "child_process.h"

class XvfbServer {
public:
    enum class Reset { never, whenTheLastClientLeaves };
    // Starts Xvfb with a 640x480x24 screen and waits until it accepts clients; throws on failure. By default
    // it keeps running as it is when its last client leaves (-noreset); Xvfb's own default is to reset then.
    explicit XvfbServer(Reset reset = Reset::never);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    const std::string& display() const { return displayName; } // ":N"
    pid_t pid() const { return server->pid(); }
    // Ends the server under its clients with this signal and waits for its end; after SIGKILL its lock file
    // and socket, which it had no chance to remove, are removed.
    void end(int signalNumber);

private:
    std::unique_ptr<ChildProcess> server;
    std::string displayName;
};

// Sends the window the WM_DELETE_WINDOW message a window manager sends for the close button.
bool sendCloseRequest(const std::string& display, unsigned long window);
// Binds each X keysym to a keycode that has none, for good: xdotool then types them with the keymap as it
// is, where otherwise it binds a keycode for each key and unbinds it at once, and a client that reads the
// keymap late finds the key without its symbol.
bool bindKeysyms(const std::string& display, const std::vector<unsigned long>& keysyms);
