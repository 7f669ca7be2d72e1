// The model reader's message boxes: each failure, its text and its caption.
#pragma once

enum class ReaderFailure { PrematureEnd, BadStart, NoFreeSlot };

struct ReaderMessage {
    ReaderFailure failure;
    const char* text;
    const char* caption;
};

inline constexpr ReaderMessage readerMessages[] = {
    {ReaderFailure::PrematureEnd, "Predcasny koniec suboru.", "Chyba"},
    {ReaderFailure::BadStart, "Chybny zaciatok suboru", "Chyba"},
    {ReaderFailure::NoFreeSlot, "Nie je miesto pre dalsie levely", "ERROR"},
};

// Shows the failure's box: no icon, an OK button, no owner.
void showReaderMessage(ReaderFailure failure);
