// Linked into every test program that runs on a real window-system layer: a message box there
// would wait for a user who never comes (until ctest's time-out). Instead each box fails the test
// that meets it at once, with its caption and text, and answers its default button.
#include "platform/platform.h"

#include <gtest/gtest.h>

namespace {

class UnansweredBoxes final : public platform::BoxAnswerer {
  public:
    platform::BoxAnswer answer(const char* text, const char* caption, platform::BoxIcon,
                               platform::BoxButtons buttons) override {
        ADD_FAILURE() << "a message box that no one would answer: " << caption << ": " << text;
        return buttons == platform::BoxButtons::YesNo ? platform::BoxAnswer::Yes : platform::BoxAnswer::Ok;
    }
};

UnansweredBoxes unanswered;

const struct Installed {
    Installed() { platform::answerBoxesWith(&unanswered); }
} installed;

} // namespace
