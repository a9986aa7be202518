// The description of an image that a view shows in its window's status line: sizes, channels,
// bit depth, raw or reconstructed, display zoom, palette and pixel intensity, each only while
// its option in "RecordingDocumentFlags" is set; before them, whatever the options, that the
// scan had no laser on.
#pragma once

#include <optional>
#include <string>

namespace ostra {

class COptionsPipe;
class IViewImageInfo;

struct StatusTextInput {
    // The display zoom factor, when the view has one.
    std::optional<double> zoomFactor;
    bool fit = false;
    // The palette editor's current palette.
    std::string paletteName;
    // The view's pixel-intensity text, when it has one.
    std::optional<std::string> intensityText;
};

// ", 512 x 512 , 2 channels , 8 bit " and so on.
std::string BuildStatusText(COptionsPipe& options, const IViewImageInfo& info,
                            const StatusTextInput& in);

} // namespace ostra
