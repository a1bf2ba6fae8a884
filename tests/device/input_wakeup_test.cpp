// On the framebuffer a key of the box's keyboard and a joystick button reach the shell before the next tick,
// unless GENERAL wake_on_input is "false". The ticks show on the serial console: while the touch screen is held,
// every tick prints its touch there before it takes the events. The shell appends its own line to the same
// console (zarnak's standard output) when it reads the Return, so the order of the lines tells whether the
// press went to the shell before the tick after it.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "device_box.h"

namespace {

const std::string tickLine = "touchdown!";
const std::string shellLine = "read-by-shell";
constexpr int returnButton = 2;

std::size_t countOf(const std::string& text, const std::string& line, std::size_t end = std::string::npos) {
    std::size_t count = 0;
    for (std::size_t at = text.find(line); at != std::string::npos && at < end; at = text.find(line, at + 1))
        ++count;
    return count;
}

std::string shippedConfiguration() {
    std::ifstream file(ZARNAK_SOURCE_DIR "/zarnak.ini");
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

enum class Taken { beforeTheNextTick, atATick, never };

const char* nameOf(Taken taken) {
    switch (taken) {
        case Taken::beforeTheNextTick: return "before the next tick";
        case Taken::atATick: return "at a tick";
        case Taken::never: return "never";
    }
    return "";
}

class DeviceInputWakeup : public testing::Test {
protected:
    // The shell reads lines and reports each on zarnak's standard output; the touch is then held on the
    // text, where no key is.
    void start(BoxOptions options) {
        // exec'd by the shell, so that its parent is zarnak
        options.files.push_back({"report", "#!/bin/sh\nwhile read x; do echo " + shellLine +
                                               " >>/proc/$PPID/fd/1; done\n"});
        box = std::make_unique<DeviceBox>(options);
        ASSERT_TRUE(box->booted());
        ASSERT_TRUE(box->waitFor("the prompt", [](const ScreenText& s) { return promptReady(s); },
                                 Milliseconds(30000)));
        box->enter("exec ./report");
        box->keys({"ret"});
        ASSERT_TRUE(shellRead(Milliseconds(20000)));
        box->touch(true);
    }

    testing::AssertionResult shellRead(Milliseconds timeout = Milliseconds(5000)) {
        ++shellLines;
        return box->waitForLog("the shell's line", [&](const std::string& log) {
            return countOf(log, shellLine) >= shellLines;
        }, timeout);
    }

    // Presses as soon as a tick has printed, then finds the shell's line among the tick lines.
    Taken pressAfterATick(const std::function<void()>& pressInput) {
        const std::size_t ticksSeen = countOf(box->serialLog(), tickLine);
        std::size_t ticksAtPress = ticksSeen;
        const auto tickDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while ((ticksAtPress = countOf(box->serialLog(), tickLine)) == ticksSeen) {
            if (std::chrono::steady_clock::now() > tickDeadline) {
                ADD_FAILURE() << "no tick printed the held touch";
                return Taken::never;
            }
            std::this_thread::sleep_for(Milliseconds(1));
        }
        pressInput();
        if (!shellRead()) return Taken::never;
        const std::string log = box->serialLog();
        std::size_t shellAt = log.find(shellLine);
        for (std::size_t line = 1; line < shellLines; ++line) shellAt = log.find(shellLine, shellAt + 1);
        // Taken only at a tick, the input follows that tick's touch line: the count is higher.
        return countOf(log, tickLine, shellAt) <= ticksAtPress ? Taken::beforeTheNextTick : Taken::atATick;
    }

    // How each of a few presses was taken, until one reached the shell before the next tick. The press is
    // sent from the build machine, so now and then it comes only after that tick, wherever it is taken.
    std::vector<Taken> pressUntilBeforeATick(const std::function<void()>& pressInput, int attempts) {
        std::vector<Taken> taken;
        while (static_cast<int>(taken.size()) < attempts &&
               (taken.empty() || taken.back() == Taken::atATick))
            taken.push_back(pressAfterATick(pressInput));
        return taken;
    }

    std::unique_ptr<DeviceBox> box;
    std::size_t shellLines = 0;
};

std::string describe(const std::vector<Taken>& taken) {
    std::string text;
    for (Taken each : taken) text += std::string(text.empty() ? "" : ", ") + nameOf(each);
    return text;
}

const std::vector<std::pair<std::string, std::function<void(DeviceBox&)>>> returnPresses = {
    {"the keyboard's Return", [](DeviceBox& box) { box.keys({"ret"}); }},
    {"joystick button 2", [](DeviceBox& box) { box.joystick("press " + std::to_string(returnButton)); }},
};

TEST_F(DeviceInputWakeup, aKeyAndAButtonReachTheShellBeforeTheNextTick) {
    ASSERT_NO_FATAL_FAILURE(start({}));  // the shipped configuration wakes on input
    for (const auto& [name, pressInput] : returnPresses) {
        const std::vector<Taken> taken = pressUntilBeforeATick([&] { pressInput(*box); }, 5);
        EXPECT_EQ(taken.back(), Taken::beforeTheNextTick) << name << ": " << describe(taken) << "\n" << box->serialLog();
    }
}

TEST_F(DeviceInputWakeup, withoutWakeOnInputAKeyAndAButtonAreTakenAtTheTick) {
    BoxOptions options;
    options.config = "[GENERAL]\nwake_on_input=false\n" + shippedConfiguration();  // the first value counts
    ASSERT_NO_FATAL_FAILURE(start(options));
    for (const auto& [name, pressInput] : returnPresses)
        for (int attempt = 0; attempt < 3; ++attempt)
            EXPECT_EQ(pressAfterATick([&] { pressInput(*box); }), Taken::atATick) << name << "\n" << box->serialLog();
}

}  // namespace
