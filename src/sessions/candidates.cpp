// Candidates for the word being typed.
// Folders are read with 64-bit offsets, before any header fixes the types: a 32-bit build's readdir
// otherwise fails on a file system that hands out larger ones (ext4 under a 64-bit kernel, as under
// qemu-user), and a folder would read as empty.
#define _FILE_OFFSET_BITS 64

#include "sessions/candidates.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "terminal/selection.h"

namespace {

bool startsLonger(const std::string& name, const std::string& word) {
    return name.size() > word.size() && name.compare(0, word.size(), word) == 0;
}

// Adds each new name that starts with word, up to most in all; true once full.
bool addFrom(std::vector<std::string>& found, const std::vector<std::string>& names, const std::string& word,
             std::size_t most) {
    for (const std::string& name : names) {
        if (found.size() >= most) return true;
        if (startsLonger(name, word) && std::find(found.begin(), found.end(), name) == found.end())
            found.push_back(name);
    }
    return found.size() >= most;
}

bool isDotName(const char* name) { return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)); }

// The names in an open folder that keep pass, sorted; closes it.
template <typename Keep>
std::vector<std::string> namesOf(DIR* folder, Keep keep) {
    std::vector<std::string> names;
    if (!folder) return names;
    while (const dirent* entry = readdir(folder))
        if (!isDotName(entry->d_name) && keep(dirfd(folder), entry->d_name)) names.emplace_back(entry->d_name);
    closedir(folder);
    std::sort(names.begin(), names.end());
    return names;
}

bool isProgram(int folder, const char* name) {
    struct stat status;
    return fstatat(folder, name, &status, 0) == 0 && S_ISREG(status.st_mode) && (status.st_mode & 0111);
}

}  // namespace

std::vector<std::string> programsOnPath(const std::string& path) {
    std::vector<std::string> programs;
    std::size_t from = 0;
    while (from <= path.size()) {
        std::size_t to = path.find(':', from);
        if (to == std::string::npos) to = path.size();
        const std::string folder = path.substr(from, to - from);
        if (!folder.empty()) {
            const std::vector<std::string> names = namesOf(opendir(folder.c_str()), isProgram);
            programs.insert(programs.end(), names.begin(), names.end());
        }
        from = to + 1;
    }
    return programs;
}

std::vector<std::string> namesInFolder(const std::string& folder) {
    if (folder.empty()) return {};
    return namesOf(opendir(folder.c_str()), [](int, const char*) { return true; });
}

std::string foregroundFolder(int master) {
    if (master < 0) return "";
    const pid_t group = tcgetpgrp(master);
    if (group <= 0) return "";
    return "/proc/" + std::to_string(group) + "/cwd";
}

std::vector<std::string> candidatesFor(const std::string& word, const Terminal& t,
                                       const std::vector<std::string>& programs,
                                       const std::vector<std::string>& folderNames, std::size_t most) {
    std::vector<std::string> found;
    if (word.empty() || most == 0) return found;
    std::vector<std::string> lineWords;
    const long long oldest = t.history.rowsEver() - t.history.rowCount();
    for (long long line = t.history.rowsEver() + t.rows() - 1; line >= oldest; --line) {
        lineWords.clear();
        appendWordsStartingWith(t, line, word, lineWords);
        if (addFrom(found, lineWords, word, most)) return found;
    }
    if (addFrom(found, programs, word, most)) return found;
    addFrom(found, folderNames, word, most);
    return found;
}
