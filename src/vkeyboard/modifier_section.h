// The built-in modifier section in slot 0: the SHF/CTR/ALT labels and the three indicator keys.
#pragma once

struct Config;

void buildModifierSection(const Config& config);
