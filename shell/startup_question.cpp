/*
 * Asks about full screen in the language the settings hold, so the language must be set before the
 * call.
 */
#include "shell/startup_question.h"

#include "messages/message_catalogue.h"

void askStartupQuestion(Settings& settings) {
    const MessageId question =
        settings.english ? MessageId::FullScreenQuestionEnglish : MessageId::FullScreenQuestionSlovak;
    if (showMessage(question) == platform::BoxAnswer::No) settings.fullscreen = false;
}
