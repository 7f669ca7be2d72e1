/*
 * Answers the command line before main opens a display: readCommandLine looks the word up in a
 * table, and main shows the matching text, built afresh on each call.
 */
#include "shell/command_line.h"

#include "build_info.h"
#include "media/data_folder.h"

#include <cstring>

namespace {

struct Word {
    const char* text;
    CommandLine meaning;
};

const Word words[] = {
    {"--version", CommandLine::Version},
    {"--help", CommandLine::Help},
};

} // namespace

CommandLine readCommandLine(int argc, const char* const* argv) {
    // argc counts the program's name, so `corvelle --help` gives 2, while `corvelle --help x`
    // gives 3 and runs normally.
    if (argc != 2 || !argv || !argv[1]) return CommandLine::Run;
    for (const Word& word : words)
        if (std::strcmp(argv[1], word.text) == 0) return word.meaning;
    return CommandLine::Run;
}

std::string versionText() {
    std::string text = "corvelle " CORVELLE_VERSION;
    // Both macros must be string literals, joined to their neighbours at compile time; an empty
    // commit begins with its terminator and adds nothing.
    if (*CORVELLE_COMMIT) text += " (commit " CORVELLE_COMMIT ")";
    return text + "\n";
}

std::string helpText() {
    // When this path is empty and no folder exists, the help reports the program's own folder as
    // unknown.
    const std::string installed = installedDataFolder();
    std::string files;
    if (installedDataFolderExists())
        files = "Files are read from data/ in the working folder; a file it does not hold comes from\n"
                "the installed data folder, " +
                installed + ".\n";
    else
        files =
            "Files are read from data/ in the working folder only: this program has no installed\n"
            "data folder (" +
            (installed.empty() ? std::string("its own folder is unknown") : installed + " does not exist") +
            ").\n";
    return "Usage: corvelle [--version | --help]\n"
           "Real-time OpenGL streak effect and fill-rate meter. Any other command line is ignored.\n"
           "\n" +
           files +
           "Settings: data/init.txt. Screenshots (S) go to the working folder.\n"
           "Keys: H help, F1 full screen or window, F fill-rate mode, Escape quit.\n";
}
