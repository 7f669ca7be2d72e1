// The start-up question "run full-screen?", asked when data/init.txt is missing or says "m".
#pragma once

#include "state/settings.h"

// Asks in the language of `settings.english`; the answer No switches full-screen off, any other
// answer leaves `settings.fullscreen` as it is.
void askStartupQuestion(Settings& settings);
