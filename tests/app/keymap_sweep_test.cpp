// The sweep of the key maps as SDL's framebuffer keyboard makes it, against a console that answers as the
// kernel does: a map not allocated answers K_NOSUCHMAP for its first key and K_HOLE for every other.
#include <gtest/gtest.h>

#include <linux/keyboard.h>

#include <set>

#include "app/keymap_sweep.h"

namespace {

// A console with a few maps allocated; counts the reads it answers.
struct Console {
    std::set<int> allocated{0, 1, 2, 4, 8, 12, 64};
    int reads = 0;
    unsigned short read(const kbentry& entry) {
        ++reads;
        if (allocated.count(entry.kb_table)) return static_cast<unsigned short>(K(KT_LATIN, entry.kb_index ^ entry.kb_table));
        return entry.kb_index == 0 ? K_NOSUCHMAP : K_HOLE;
    }
};

// One read as the wrapped ioctl makes it: from the sweep, or from the console and noted.
unsigned short readThrough(KeymapSweep& sweep, Console& console, int fd, int map, int key) {
    kbentry entry{static_cast<unsigned char>(map), static_cast<unsigned char>(key), 0};
    if (answerFromSweep(sweep, fd, entry)) return entry.kb_value;
    entry.kb_value = console.read(entry);
    noteKernelAnswer(sweep, fd, entry);
    return entry.kb_value;
}

TEST(KeymapSweep, SdlsSweepGetsTheConsolesAnswersWithOneReadOfEachMissingMap) {
    KeymapSweep sweep;
    Console console;
    Console reference;
    for (int map = 0; map < MAX_NR_KEYMAPS; ++map)
        for (int key = 0; key < NR_KEYS; ++key) {
            const kbentry entry{static_cast<unsigned char>(map), static_cast<unsigned char>(key), 0};
            ASSERT_EQ(readThrough(sweep, console, 3, map, key), reference.read(entry)) << "map " << map << ", key " << key;
        }
    const int missing = MAX_NR_KEYMAPS - static_cast<int>(console.allocated.size());
    EXPECT_EQ(console.reads, static_cast<int>(console.allocated.size()) * NR_KEYS + missing);
}

TEST(KeymapSweep, AReadOutOfTheSweepsOrderOrOnAnotherConsoleGoesToTheKernel) {
    KeymapSweep sweep;
    Console console;
    readThrough(sweep, console, 3, 100, 0);  // map 100 is missing
    EXPECT_EQ(readThrough(sweep, console, 3, 100, 1), K_HOLE);
    EXPECT_EQ(console.reads, 1);
    EXPECT_EQ(readThrough(sweep, console, 4, 100, 2), K_HOLE);  // another console: asked
    EXPECT_EQ(console.reads, 2);
    EXPECT_EQ(readThrough(sweep, console, 3, 100, 2), K_HOLE);  // the sweep was left: asked too
    EXPECT_EQ(console.reads, 3);

    readThrough(sweep, console, 3, 101, 0);
    console.allocated.insert(101);  // loaded meanwhile: a read that skips ahead asks
    EXPECT_EQ(readThrough(sweep, console, 3, 101, 5), K(KT_LATIN, 5 ^ 101));
    EXPECT_EQ(readThrough(sweep, console, 3, 101, 6), K(KT_LATIN, 6 ^ 101));
}

TEST(KeymapSweep, AMissingMapsSweepEndsWithItsLastKey) {
    KeymapSweep sweep;
    Console console;
    for (int key = 0; key < NR_KEYS; ++key) readThrough(sweep, console, 3, 200, key);
    EXPECT_EQ(console.reads, 1);
    EXPECT_EQ(readThrough(sweep, console, 3, 200, 0), K_NOSUCHMAP);  // read again from the start: asked
    EXPECT_EQ(console.reads, 2);
}

}  // namespace
