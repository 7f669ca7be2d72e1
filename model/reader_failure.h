// Why a model file gave no complete model; the Scene shows the box that goes with it.
#pragma once

enum class ReaderFailure {
    None,
    CannotOpen,   // the file cannot be opened: no box
    PrematureEnd, // the file ends too early
    BadStart,     // the first lines are not a DXF file's start
    NoFreeSlot,   // more layers than the model has slots
    Interrupted,  // a quit signal came while the model was loaded: no box, the program ends
};
