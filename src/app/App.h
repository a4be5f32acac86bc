#pragma once

#include "app/CommandLine.h"

// Sets the program up from its command line and runs it; returns the exit status.
int RunApp(const CommandLine& options, const char* argv0);
