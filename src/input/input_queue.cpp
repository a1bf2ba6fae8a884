// The bytes waiting for the shell.
#include "input/input_queue.h"

std::string inputQueue;

void queueString(const std::string& bytes) { inputQueue += bytes; }
