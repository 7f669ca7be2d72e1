// The BMP loader as the texture operations use it: reads the file and decodes it. It shows no
// box: its failure goes up to whoever shows the boxes (messages/message_catalogue.h).
#pragma once

#include "media/dib_decoder.h"

DibDecoded loadDib(const char* fileName);
