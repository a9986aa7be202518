// ImageFileRequest: the own-file part of what an image conversion job is asked to do, filled by
// the command that creates the job and not changed once the job has started.
#pragma once

#include <cstdint>
#include <string>

namespace ostra {

// The job kinds; their values are stored with pending operations and compared by callers.
enum class ImageFileJobKind : std::int32_t {
    kLoad = 0,   // read an own image file into the document's containers
    kSave = 1,   // write the containers to an own image file
    kImport = 2, // read a foreign picture file
    kExport = 3, // write a foreign picture file
};

struct ImageFileRequest {
    std::string imageFilePath;
    std::string databasePath;
    bool compress = false;
    // The second (and third) image set is saved with the primary one.
    bool saveSecondSet = false;
    std::int32_t recordingId = 0;
    // Every n-th pixel in x and y, plane and stack of a reduced load.
    std::int32_t reductionXY = 1;
    std::int32_t reductionZ = 1;
    std::int32_t reductionT = 1;
    bool load12BitAs8Bit = false;
    ImageFileJobKind kind = ImageFileJobKind::kLoad;
};

} // namespace ostra
