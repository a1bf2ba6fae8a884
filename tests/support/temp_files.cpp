/*
 * Supplies tests with files and configurations: text written to a new temporary file, text parsed
 * directly, or the project's own zarnak.ini read whole.
 */
#include "support/test_env.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "config/config_file.h"

std::string writeTempFile(const std::string& contents, const std::string& name) {
    // mkdtemp fills in the X's in place, so this must be a writable array; a new directory per
    // call lets names repeat.
    char directory[] = "/tmp/zarnak-test-XXXXXX";
    if (!mkdtemp(directory)) throw std::runtime_error("mkdtemp failed");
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
