// Bytes waiting to be written to the shell; appended at the end, written from the front.
#pragma once

#include <string>

extern std::string inputQueue;  // any byte value, 0 included

void queueString(const std::string& bytes);
