#pragma once
// The "list" mode of the built-in set generator: checks a word list against the
// rules given for it and writes a unit that hands its entries to the engine.
#include <map>
#include <string>

// Options as parsed from the command line (flags map to "1"). Returns the exit code.
int RunListMode(const std::map<std::string, std::string>& options);
