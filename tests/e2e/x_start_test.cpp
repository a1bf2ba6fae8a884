// Starts under an X server that resets whenever its last client leaves, as Xvfb does without -noreset: SDL
// opens the display twice, and the server can be between two connections when the second one comes.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "child_process.h"
#include "x_server.h"

namespace {

std::string readWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

class ResettingServer : public testing::Test {
protected:
    void SetUp() override {
        becomeSubreaper();
        std::string pattern = (std::filesystem::temp_directory_path() / "zarnak-xstart-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data()));
        directory = pattern;
        std::ofstream(directory + "/zarnak.ini") << "[GENERAL]\nvkeyboard=false\n";
        server = std::make_unique<XvfbServer>(XvfbServer::Reset::whenTheLastClientLeaves);
    }
    void TearDown() override {
        server.reset();
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }

    // One start: zarnak runs until it has opened its pseudo-terminal, which comes after the video, and is
    // then killed with its shell, so the server is left without clients for the next start. Returns what it
    // wrote on standard error when it ended before that. Only zarnak's own processes are killed: the server
    // runs xkbcomp as it resets.
    std::optional<std::string> failedStart() {
        const std::string out = directory + "/stdout", err = directory + "/stderr";
        LaunchOptions options;
        options.arguments = {ZARNAK_BINARY, "zarnak.ini"};
        options.environment = {"DISPLAY=" + server->display(), "SDL_VIDEODRIVER=x11"};
        options.workingDirectory = directory;
        options.stdoutPath = out;
        options.stderrPath = err;
        options.ownProcessGroup = true;
        ChildProcess zarnak(options);
        while (readWholeFile(out).find("/dev/pts/") == std::string::npos) {
            if (zarnak.hasExited()) return readWholeFile(err);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        const std::vector<pid_t> shells = childrenOf(zarnak.pid());
        zarnak.signal(SIGKILL);
        zarnak.waitForExit(std::chrono::seconds(10));
        for (pid_t shell : shells) {
            kill(shell, SIGKILL);
            waitpid(shell, nullptr, 0);
        }
        return std::nullopt;
    }

    std::string directory;
    std::unique_ptr<XvfbServer> server;
};

TEST_F(ResettingServer, EveryOneOfManyStartsInARowGetsItsDisplay) {
    for (int start = 0; start < 100; ++start) {
        std::optional<std::string> failure = failedStart();
        ASSERT_FALSE(failure) << "start " << start << " failed: " << *failure;
    }
}

}  // namespace
