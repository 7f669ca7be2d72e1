// Where the run-time files come from: data/ in the working folder first, then the data folder
// installed with the program, found from the executable's own folder
// (<prefix>/bin/corvelle reads <prefix>/share/corvelle/data/).
//
// Each file is looked up on its own, so a data/ of the user's that holds only init.txt takes
// its settings from there and everything else from the installed folder. A file that neither
// folder holds keeps its working-folder name, the one the user knows, for its message.
#pragma once

#include <string>

// The working folder's data folder, as the program's messages name it.
constexpr const char* DataFolder = "data/";

// The installed data folder with a trailing separator ('/', or '\\' where the executable's folder
// is written so), or "" when the executable's folder is unknown. It need not exist.
std::string installedDataFolder();
// Whether that folder is there: not for a program that was built but never installed.
bool installedDataFolderExists();

// The path to read the data file `name` (relative to data/, e.g. "font.bmp") from: data/<name>
// when that exists, else the installed folder's copy when that exists, else data/<name>.
// `name` is appended as it is; keeping it inside the folder is the caller's rule.
std::string dataFilePath(const char* name);
