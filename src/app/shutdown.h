// Every exit: the SD-card sync message and the flush of the file systems.
#pragma once

#include "pty/shell_watch.h"

void exitHandler();
