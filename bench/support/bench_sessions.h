// The program's state for a benchmark of several sessions, made by the steps start-up takes, from a
// configuration of the benchmark's own.
#pragma once

#include <string>

#include "config/config.h"

class Sessions;
struct Display;

// The configuration text read as the program reads its file.
Config benchConfig(const std::string& text);

// The settings applied to sessions and display (video on SDL's dummy driver, made once, and a new text
// layer), and sessions 2 to count made; with masters each session gets a pseudo-terminal with nothing on
// the other side, so window sizes are real ioctls.
void makeBenchSessions(const Config& settings, int count, bool masters, Sessions& sessions, Display& display);
