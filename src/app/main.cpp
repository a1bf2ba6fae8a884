// zarnak: a full-screen terminal for a small handheld.
#include "app/main_loop.h"
#include "app/startup.h"

int main(int argc, char** argv) {
    runStartup(argc, argv);
    mainLoop();
}
