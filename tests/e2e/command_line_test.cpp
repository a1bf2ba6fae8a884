// The real binary's command line: -h, --help and --version answer and end at once; every other first
// argument is the configuration path.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "child_process.h"

namespace {

// SDL cannot start with a video driver that does not exist: an answer given with it never started SDL,
// nor the shell, which comes after it.
const std::vector<std::string> withoutVideo = {"SDL_VIDEODRIVER=no-such-driver", "DISPLAY="};

CommandResult runZarnak(const std::vector<std::string>& arguments) {
    std::vector<std::string> command = {ZARNAK_BINARY};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return runCommand(command, withoutVideo, std::chrono::seconds(20));
}

int exitStatus(const CommandResult& result) {
    return result.finished && WIFEXITED(result.status) ? WEXITSTATUS(result.status) : -1;
}

class HelpOption : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(HelpOption, PrintsTheUsageAndEndsWithStatus0) {
    CommandResult result = runZarnak(GetParam());
    EXPECT_EQ(exitStatus(result), 0);
    EXPECT_EQ(result.output.rfind("Usage: zarnak [CONFIGURATION-FILE]\n", 0), 0u) << result.output;
    EXPECT_NE(result.output.find("README.md"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("/dev/"), std::string::npos) << "no pseudo-terminal is opened\n" << result.output;
    EXPECT_EQ(result.output.find("Failed to open config file."), std::string::npos) << result.output;
}

INSTANTIATE_TEST_SUITE_P(Spellings, HelpOption,
                         testing::Values(std::vector<std::string>{"--help"}, std::vector<std::string>{"-h"},
                                         std::vector<std::string>{"--help", "zarnak.ini"}));

TEST(VersionOption, PrintsTheVersionAndEndsWithStatus0) {
    CommandResult result = runZarnak({"--version"});
    EXPECT_EQ(exitStatus(result), 0);
    EXPECT_EQ(result.output, "zarnak " ZARNAK_VERSION "\n");
}

class ConfigurationArgument : public testing::TestWithParam<std::vector<std::string>> {};

// Read as a file that does not exist, then start-up goes on to SDL, which fails here with status 1.
TEST_P(ConfigurationArgument, IsReadAsTheConfigurationPath) {
    CommandResult result = runZarnak(GetParam());
    EXPECT_EQ(exitStatus(result), 1);
    EXPECT_EQ(result.output, "Failed to open config file.\n");
}

INSTANTIATE_TEST_SUITE_P(
    LookAlikes, ConfigurationArgument,
    testing::Values(std::vector<std::string>{"--helps"}, std::vector<std::string>{"-H"},
                    std::vector<std::string>{"--HELP"}, std::vector<std::string>{"-help"},
                    std::vector<std::string>{"help"}, std::vector<std::string>{"-v"},
                    std::vector<std::string>{"--version=1"}, std::vector<std::string>{"no-such.ini", "--help"},
                    std::vector<std::string>{"no-such.ini", "--version"}));

}  // namespace
