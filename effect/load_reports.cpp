/*
 * Translates failure codes into message boxes through two lookup tables. A code without a table
 * entry adds no box of its own, and a model's texture failures pass through the same function as
 * any other image.
 */
#include "effect/load_reports.h"

#include "messages/message_catalogue.h"
#include "model/face_model.h"

namespace {

struct DecoderMessage {
    DibFailure failure;
    MessageId message;
};

const DecoderMessage decoderMessages[] = {
    {DibFailure::CannotOpen, MessageId::ImageCannotOpen},
    {DibFailure::UnknownFormat, MessageId::ImageUnknownFormat},
    {DibFailure::ConversionError, MessageId::ImageConversionError},
    {DibFailure::OutOfMemory, MessageId::ImageOutOfMemory},
};

struct ReaderMessage {
    ReaderFailure failure;
    MessageId message;
};

// A file that cannot be opened has no box of the reader's.
const ReaderMessage readerMessages[] = {
    {ReaderFailure::PrematureEnd, MessageId::ModelPrematureEnd},
    {ReaderFailure::BadStart, MessageId::ModelBadStart},
    {ReaderFailure::NoFreeSlot, MessageId::ModelNoFreeSlot},
};

} // namespace

void reportImageFailure(const char* fileName, DibFailure decoder) {
    // Each failure has one entry, so at most one decoder box appears; UnknownFormat, for example,
    // shows ImageUnknownFormat and then ImageNotLoaded.
    for (const DecoderMessage& entry : decoderMessages)
        if (entry.failure == decoder) showMessage(entry.message, fileName);
    showMessage(MessageId::ImageNotLoaded, fileName);
}

void reportModelFailures(const FaceModel& model) {
    for (const ReaderMessage& entry : readerMessages)
        if (entry.failure == model.readerFailure()) showMessage(entry.message);
    // Runs whatever the reader's result was, so textures that failed before a premature end are
    // still told.
    for (const TextureFailure& texture : model.textureFailures())
        reportImageFailure(texture.fileName.c_str(), texture.decoder);
}
