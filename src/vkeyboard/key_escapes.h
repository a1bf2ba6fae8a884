// The "#NNN#" escapes of key values: a byte by its decimal number, "##" for "#".
#pragma once

#include <string>

std::string decodeKeyEscapes(const std::string& text);
