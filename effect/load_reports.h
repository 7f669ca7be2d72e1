// The boxes of what the Scene's members could not load, from the catalogue of messages, in the
// order in which the loading met the failures.
#pragma once

#include "media/dib_decoder.h"

class FaceModel;

// The decoder's box under "Error" when it refused the file, then the program's under the file
// name.
void reportImageFailure(const char* fileName, DibFailure decoder);
// The reader's box, if it has one, then those of every layer texture that failed, in slot order.
void reportModelFailures(const FaceModel& model);
