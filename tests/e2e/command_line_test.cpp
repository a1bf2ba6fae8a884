// The real binary's command line: -h, --help and --version answer and end at once; every other first
// argument is the configuration path.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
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

struct CheckCase {
    const char* name;
    const char* file;    // written as check.ini in a folder of the test's own; null: no file
    std::string output;  // what --check prints
    int status;
};

const CheckCase checkCases[] = {
    {"NothingToSay", "[GENERAL]\nvkeyboard=false\nsessions=2\n", "", 0},
    {"BadValues", "[GENERAL]\nsessions=abc\nvkeybaord=true\n",
     "[GENERAL] vkeybaord: not a key zarnak knows\nsessions=abc: not a number, 1 session\n", 1},
    {"MissingPicture", "[COLORS]\nbackground=missing.png\n",
     "[COLORS] background=missing.png: cannot be loaded (Couldn't open missing.png), black instead\n", 1},
    {"NoFile", nullptr, "check.ini: cannot be read, every key would take its default\n", 1},
};

class CheckOption : public testing::TestWithParam<CheckCase> {};

// Read as start-up reads it, relative paths from the working directory; neither SDL nor a shell starts.
TEST_P(CheckOption, PrintsALineForEachProblemAndEndsWithStatus0OnlyWithoutOne) {
    const CheckCase& c = GetParam();
    std::string folder = (std::filesystem::temp_directory_path() / "zarnak-check-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(folder.data()));
    if (c.file) std::ofstream(folder + "/check.ini") << c.file;
    const std::string previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    CommandResult result = runZarnak({"--check", "check.ini"});
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
    EXPECT_EQ(result.output, c.output);
    EXPECT_EQ(exitStatus(result), c.status);
}

INSTANTIATE_TEST_SUITE_P(Files, CheckOption, testing::ValuesIn(checkCases),
                         [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

}  // namespace
