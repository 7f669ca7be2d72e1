// The program's only command-line words: --version and --help, each only as the one argument.
// Any other command line is ignored and the program runs as it always does.
#pragma once

#include <string>

enum class CommandLine { Run, Version, Help };

CommandLine readCommandLine(int argc, const char* const* argv);

// "corvelle 1.0.0 (commit 0123456789ab)\n"; without "(commit …)" when the build did not know it.
std::string versionText();
// A short usage: the two words, where the files come from (the installed data folder, or that
// there is none, as for a program in its build folder) and the first keys.
std::string helpText();
