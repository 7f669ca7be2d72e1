#include "shell/settings_reader.h"

#include "media/data_folder.h"
#include "media/file_bytes.h"

bool readSettingsFile(const char* path, Settings& target) {
    // Read as bytes: a carriage return before the line feed stays part of the line. A file that
    // cannot be read (missing, a folder, a named pipe, an I/O error) or is past the size limit is
    // treated as a missing one.
    const FileBytes file(path, settingsMaxFileBytes);
    if (file.status() != FileBytes::Status::Ok) return true;
    return applySettingsText(reinterpret_cast<const char*>(file.data()), file.size(), target);
}
