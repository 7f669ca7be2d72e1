/*
 * Keeps one unowned pointer, null until set; each later call replaces the one before.
 */
#include "platform/box_answering.h"

namespace platform {

namespace {

BoxAnswerer* answerer = nullptr;

} // namespace

void answerBoxesWith(BoxAnswerer* boxAnswerer) {
    answerer = boxAnswerer;
}

BoxAnswerer* boxAnswerer() {
    return answerer;
}

} // namespace platform
