// The README's pictures: zarnak under its own Xvfb, typed at with xdotool, each kept as the xwd dump of
// the screen that showed what the picture is for. take_screenshots CONFIG OUTDIR NAME...
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "zarnak_session.h"

namespace {

// Files of our own, so the pictures show nothing of the machine they are made on.
const char notesText[] =
    "zarnak: a terminal in your pocket\n"
    "=================================\n"
    "\n"
    "The d-pad moves the selection on the on-screen keyboard; button 0 types\n"
    "the selected key, 1 is Backspace, 2 Return and 3 Space. The shoulder\n"
    "buttons switch between symbols, letters, digits and control keys.\n"
    "Hold button 8 and the d-pad sends the cursor keys; 8 with 5 locks capitals.\n"
    "\n"
    "A tap on a key types it. On a USB keyboard, Insert types the selected\n"
    "on-screen key and Right Ctrl acts as button 8.\n"
    "\n"
    "Button 9 ends the session, after the SD card is synced.\n";

// Shown in vim and listed by ls, but not run. showVim waits for its first line on row 0, so a
// change there must be made in both places.
const char backupScript[] =
    "#!/bin/sh\n"
    "# Copies the saves of every game to the SD card.\n"
    "set -e\n"
    "target=/mnt/sd/backup/$(date +%Y-%m-%d)\n"
    "mkdir -p \"$target\"\n"
    "for game in games/*/; do\n"
    "    name=$(basename \"$game\")\n"
    "    cp -r \"$game/saves\" \"$target/$name\"\n"
    "done\n"
    "echo \"saved to $target\"\n";

// busybox top in PID and mount namespaces of its own, as an unprivileged id: it sees only its own two
// processes, and memory and load figures of a small device from the two files beside it.
const char topScript[] =
    "figures='mount --bind meminfo /proc/meminfo && mount --bind loadavg /proc/loadavg'\n"
    "top='sleep 600 & exec busybox top'\n"
    "if [ \"$(id -u)\" -eq 0 ]; then\n"
    "    exec unshare --pid --fork --mount-proc \\\n"
    "        sh -c \"$figures && exec setpriv --reuid=65534 --regid=65534 --clear-groups sh -c '$top'\"\n"
    "fi\n"
    "# Anyone else becomes root of a user namespace for the mounts, then no one in a second one.\n"
    "exec unshare --user --map-root-user --pid --fork --mount-proc \\\n"
    "    sh -c \"$figures && exec unshare --user sh -c '$top'\"\n";

// showTop waits for the figures top derives from these: 65536 - 38912 = 26624 kB used. Change
// MemTotal or MemFree and that text must change too.
const char deviceMemory[] =
    "MemTotal:          65536 kB\n"
    "MemFree:           38912 kB\n"
    "MemAvailable:      50176 kB\n"
    "Buffers:            2048 kB\n"
    "Cached:             9216 kB\n"
    "SwapCached:            0 kB\n"
    "Shmem:               512 kB\n"
    "SwapTotal:             0 kB\n"
    "SwapFree:              0 kB\n";

// The fields of /proc/loadavg: three averages, running and existing tasks, and the last process
// id.
const char deviceLoad[] = "0.08 0.03 0.01 1/3 2\n";

// The geometry must fit the configuration's term_size, or the screen is read with the wrong cell
// size. show returns a failure with its message when the awaited screen does not come, and main
// prints it.
struct Picture {
    std::string config;  // the configuration zarnak starts with
    CellGeometry geometry;
    std::function<testing::AssertionResult(ZarnakSession&)> show;  // brings the screen to the picture
};

// A file that cannot be opened gives an empty string, just as an empty one does; main takes both
// as an error.
std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The configuration with GENERAL's key=value line replaced, or added at the end of the section.
std::string withGeneral(const std::string& config, const std::string& key, const std::string& value) {
    const std::string setting = key + "=" + value + "\n";
    std::istringstream lines(config);
    std::string result;
    std::string line;
    bool inGeneral = false;
    bool written = false;
    while (std::getline(lines, line)) {
        const bool header = !line.empty() && line[0] == '[';
        // Another section starts and GENERAL had no such key, so the setting goes in before the
        // new header. With term_size=2, the lines [GENERAL], a=1, [COLORS] become [GENERAL], a=1,
        // term_size=2, [COLORS].
        if (header && inGeneral && !written) {
            result += setting;
            written = true;
        }
        // Updated only after the check above, which needs to know the section that has just ended.
        if (header) inGeneral = line == "[GENERAL]";
        // The = is part of the comparison, so a longer key with the same beginning is left alone.
        // The first match is replaced in its place and later ones are dropped, which leaves one
        // value.
        if (inGeneral && line.rfind(key + "=", 0) == 0) {
            if (!written) result += setting;
            written = true;
            continue;
        }
        result += line + "\n";
    }
    if (!written) result += "[GENERAL]\n" + setting;
    return result;
}

bool promptWithCursor(const ScreenText& screen, int row) {
    const std::string prompt = shellPrompt();
    // The cursor stands in the cell right after the prompt, whose index is the prompt's length. As
    // the cursor blinks, this holds only while it is lit, so a picture that waits for it shows it.
    return screen.row(row) == prompt.substr(0, 1) && screen.cell(row, static_cast<int>(prompt.size())).cursorBar;
}

// The scratch folder becomes the shell's home, ls gets the colours of the dircolors database, and the screen
// is cleared.
testing::AssertionResult settle(ZarnakSession& session) {
    testing::AssertionResult up =
        session.waitFor("the prompt", [](const ScreenText& s) { return s.row(0) == shellPrompt().substr(0, 1); });
    if (!up) return up;
    // clear comes last so that it also wipes this line, and the picture starts with a bare prompt.
    session.type("export HOME=$PWD; eval \"$(dircolors -b)\"; clear");
    session.key("Return");
    return session.waitFor("a cleared screen", [](const ScreenText& s) {
        for (int r = 1; r < s.rowCount(); ++r)
            if (!s.row(r).empty()) return false;
        return s.row(0) == shellPrompt().substr(0, 1);
    });
}

// Returns once the command is typed, without waiting for its output: each caller knows best what
// its finished screen looks like.
testing::AssertionResult run(ZarnakSession& session, const std::string& command) {
    if (testing::AssertionResult settled = settle(session); !settled) return settled;
    session.type(command);
    session.key("Return");
    return testing::AssertionSuccess();
}

// Gives the topmost match. The result is optional so that callers can use it as a condition: a
// match on row 0 still counts as found.
std::optional<int> rowContaining(const ScreenText& screen, const std::string& text) {
    for (int r = 0; r < screen.rowCount(); ++r)
        if (screen.row(r).find(text) != std::string::npos) return r;
    return std::nullopt;
}

// The command's output has ended: the last row written is a new prompt with the cursor.
bool promptAfterOutput(const ScreenText& screen) {
    int last = screen.rowCount() - 1;
    while (last > 0 && screen.row(last).empty()) --last;
    // Row 0 is refused, since a prompt there has no output above it. The loop stops at 0 as well,
    // so an empty screen gives false.
    return last > 0 && promptWithCursor(screen, last);
}

testing::AssertionResult showFirstScreen(ZarnakSession& session) {
    // The terminal has rows 0 to 19 here, so rows 21 and 23 belong to the keyboard. settle is not
    // called: the picture is of zarnak as it starts.
    return session.waitForKeyCells("the prompt with its cursor over the keyboard", [](const ScreenText& s) {
        return promptWithCursor(s, 0) && s.row(21).rfind("SHF", 0) == 0 && s.row(23).rfind("ALT", 0) == 0;
    });
}

testing::AssertionResult showListing(ZarnakSession& session) {
    if (testing::AssertionResult typed = run(session, "ls --color"); !typed) return typed;
    // Neither name is in the typed command, so finding both means that ls has printed them.
    return session.waitFor("the listing and the next prompt", [](const ScreenText& s) {
        return rowContaining(s, "theme.ogg") && rowContaining(s, "backup.sh") && promptAfterOutput(s);
    });
}

testing::AssertionResult showSmallFont(ZarnakSession& session) {
    if (testing::AssertionResult typed = run(session, "cat notes.txt; ls --color"); !typed) return typed;
    return session.waitFor("the notes, the listing and the next prompt", [](const ScreenText& s) {
        // The last line of the notes must still be on the screen, so notes and listing together
        // have to fit the 34 rows.
        return rowContaining(s, "Button 9 ends the session") && rowContaining(s, "theme.ogg") && promptAfterOutput(s);
    });
}

testing::AssertionResult showVim(ZarnakSession& session) {
    if (testing::AssertionResult typed = run(session, "vim.tiny backup.sh"); !typed) return typed;
    return session.waitFor("vim with the script and its status line", [](const ScreenText& s) {
        // vim fills the screen and no prompt returns, so the wait looks for the script's first
        // line at the top and the quoted file name at the bottom.
        return s.row(0) == "#!/bin/sh" && s.row(s.rowCount() - 1).rfind("\"backup.sh\"", 0) == 0;
    });
}

testing::AssertionResult showTop(ZarnakSession& session) {
    // The three files must be in place before the command is typed, as the script mounts the
    // figures by their names in the working directory.
    session.writeFile("top.sh", topScript);
    session.writeFile("meminfo", deviceMemory);
    session.writeFile("loadavg", deviceLoad);
    if (testing::AssertionResult typed = run(session, "sh top.sh"); !typed) return typed;
    // The two processes right under the column titles, in the text's own colours.
    return session.waitFor("top with its two processes", [](const ScreenText& s) {
        std::optional<int> titles = rowContaining(s, "PID");
        std::optional<int> sleeper = rowContaining(s, "sleep 600");
        std::optional<int> top = rowContaining(s, "busybox top");
        // Returns before the cell is read, because sleeper must hold a row by then.
        if (s.row(0).rfind("Mem: 26624K used, 38912K free", 0) != 0 || !titles || !sleeper || !top) return false;
        const Cell& name = s.cell(*sleeper, static_cast<int>(s.row(*sleeper).find("sleep")));
        // The order of the two processes may differ, so only the rows they fill together are
        // checked: with the titles on row 3, they must be on 4 and 5.
        return std::min(*sleeper, *top) == *titles + 1 && std::max(*sleeper, *top) == *titles + 2 &&
               name.fore == 0xFFFF && name.back == 0x0000;
    });
}

void writeOwnFiles(ZarnakSession& session) {
    const std::filesystem::path folder = session.workingDirectory();
    session.writeFile("notes.txt", notesText);
    session.writeFile("backup.sh", backupScript);
    // Left empty, since only the names are shown; ls picks their colours by the extension.
    session.writeFile("sunset.png", "");
    session.writeFile("theme.ogg", "");
    session.writeFile("saves.tar.gz", "");
    // Makes ls colour the script as a program. add keeps the permissions the file already has.
    std::filesystem::permissions(folder / "backup.sh", std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    for (const char* name : {"games", "music", "photos"}) std::filesystem::create_directory(folder / name);
    // The target is relative to the link's own folder, so it leads to the photos folder made
    // above.
    std::filesystem::create_directory_symlink("photos", folder / "latest");
}

}  // namespace

// Exit status 2 means that nothing was tried because of the arguments or the configuration, 1 that
// at least one picture failed, and 0 that all were taken.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: " << argv[0] << " CONFIG OUTDIR NAME...\n";
        return 2;
    }
    const std::string shipped = readFile(argv[1]);
    const std::string outputDirectory = argv[2];
    if (shipped.empty()) {
        std::cerr << argv[1] << ": cannot read the configuration\n";
        return 2;
    }
    const std::string console = withGeneral(shipped, "emulation", "linux");
    const std::map<std::string, Picture> pictures = {
        {"first-screen", {shipped, geometry6x10(20), showFirstScreen}},
        {"colour-ls", {shipped, geometry6x10(20), showListing}},
        {"small-font", {withGeneral(shipped, "term_size", "2"), geometry4x6(34), showSmallFont}},
        {"vim", {console, geometry6x10(20), showVim}},
        {"top", {console, geometry6x10(20), showTop}},
    };

    // All names are checked before the first picture is taken, so a misspelt one costs no time.
    // The lookup in the second loop relies on this and uses its result without a test.
    for (int i = 3; i < argc; ++i) {
        if (pictures.count(argv[i])) continue;
        std::cerr << argv[i] << ": no such picture; there are:";
        for (const auto& [name, unused] : pictures) std::cerr << " " << name;
        std::cerr << "\n";
        return 2;
    }
    // A picture that does not come out is reported, and the others are still taken.
    int status = 0;
    for (int i = 3; i < argc; ++i) {
        auto picture = pictures.find(argv[i]);
        // A new session for each picture, ended with each turn of the loop, so nothing typed for
        // one shows in the next.
        ZarnakSession session(picture->second.geometry);
        writeOwnFiles(session);
        session.writeFile("zarnak.ini", picture->second.config);
        testing::AssertionResult shown = session.start({"zarnak.ini"});
        if (shown) shown = picture->second.show(session);
        if (!shown) {
            std::cerr << argv[i] << ": " << shown.message() << "\n";
            status = 1;
            continue;
        }
        const std::string target = outputDirectory + "/" + picture->first + ".xwd";
        // Copies the dump that the last wait matched rather than taking a new one, so the picture
        // is the very screen that passed. An older picture is replaced; the output folder must
        // exist, as copy_file does not make it.
        std::filesystem::copy_file(session.lastScreenshotFile(), target,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    return status;
}
