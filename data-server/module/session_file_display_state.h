// What the window of a recording document shows, for the exports that start from it: the plane
// and time point of the painter's display format. A document without windows shows its first
// image.
#pragma once

#include <cstdint>

namespace ostra {

class CRecordingDocument;
struct ExportSettings;

struct ShownImage {
    std::int32_t plane = 0;
    std::int32_t time = 0;
};

// The image the document's window shows; the first one while no painter draws the document.
ShownImage ShownImageOf(CRecordingDocument& document);

// The export's single image becomes the shown one, kept within the document's image (a window
// may still show a plane that a crop has taken away).
void StartAtShownImage(CRecordingDocument& document, ExportSettings& settings);

} // namespace ostra
