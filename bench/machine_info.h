// The machine a result was measured on, so that results from several machines can be told apart:
// its host name, processor model and count, and system.
#pragma once

#include <string>

struct MachineInfo {
    std::string host;      // empty when unknown
    std::string processor; // the model, as the system names it; empty when unknown
    int processors = 0;    // hardware threads; 0 when unknown
    std::string system;    // "Linux" or "Windows"
};

MachineInfo thisMachine();

// The value of the first "name<spaces or tabs>: value" line of a /proc/cpuinfo text; "" without one.
std::string cpuinfoField(const char* text, const char* name);
