/*
 * Shows the box of the readerMessages entry that matches the failure; without a match nothing
 * appears.
 */
#include "model/reader_messages.h"

#include "platform/platform.h"

void showReaderMessage(ReaderFailure failure) {
    for (const ReaderMessage& message : readerMessages)
        if (message.failure == failure)
            platform::messageBox(message.text, message.caption, platform::BoxIcon::None,
                                 platform::BoxButtons::Ok);
}
