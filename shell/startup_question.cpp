#include "shell/startup_question.h"

#include "platform/platform.h"

namespace {

struct Question {
    const char* text;
    const char* caption;
};

// Indexed by settings.english: Slovak first, then English.
const Question questions[2] = {
    {"Cela obrazovka?", "Nastavenie obrazovky (pocas behu pomocou F1)"},
    {"Would You Like To Run In Fullscreen Mode?", "Start FullScreen?"},
};

} // namespace

void askStartupQuestion(Settings& settings) {
    const Question& question = questions[settings.english ? 1 : 0];
    const platform::BoxAnswer answer = platform::messageBox(
        question.text, question.caption, platform::BoxIcon::Question, platform::BoxButtons::YesNo);
    if (answer == platform::BoxAnswer::No) settings.fullscreen = false;
}
