#include "support/test_env.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "config/config_file.h"

namespace {

// The folders this test program made, removed when it ends; a forked child that ends with exit() runs
// this too, and must leave them to the test that still reads them.
struct TempFolders {
    pid_t owner = getpid();
    std::vector<std::string> made;
    ~TempFolders() {
        if (getpid() != owner) return;
        std::error_code ignored;
        for (const std::string& folder : made) std::filesystem::remove_all(folder, ignored);
    }
};

TempFolders& tempFolders() {
    static TempFolders folders;
    return folders;
}

}  // namespace

std::string writeTempFile(const std::string& contents, const std::string& name) {
    char directory[] = "/tmp/zarnak-test-XXXXXX";
    if (!mkdtemp(directory)) throw std::runtime_error("mkdtemp failed");
    tempFolders().made.push_back(directory);
    std::string path = std::string(directory) + "/" + name;
    std::ofstream(path, std::ios::binary) << contents;
    return path;
}

ConfigFile configFrom(const std::string& text) {
    ConfigFile config;
    config.parse(text);
    return config;
}

std::string shippedConfigText() {
    std::ifstream file(ZARNAK_SOURCE_DIR "/zarnak.ini", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}
