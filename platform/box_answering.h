// Who answers the boxes in place of a user (platform.h's answerBoxesWith), kept once for every
// layer, the test fake's included: each layer's messageBox asks it first.
#pragma once

#include "platform/platform.h"

namespace platform {

// The answerer set last, or nullptr while the layer shows its own boxes.
BoxAnswerer* boxAnswerer();

} // namespace platform
