// Display modes and window types of a recording document.
#include <data-server/recording/display_mode.h>

#include <data-server/interface/recording_document_interface.h>

namespace ostra {
namespace {

struct WindowMode {
    std::int32_t windowType;
    std::int32_t mode;
};

// The first row of a mode names the window type a switch to it opens; XY also shows in the
// select-line and select-range windows (23, 24).
constexpr WindowMode kModes[] = {
    {2, eDisplayModeXY},
    {23, eDisplayModeXY},
    {24, eDisplayModeXY},
    {9, eDisplayModeSplitXY},
    {7, eDisplayModeOrthoSections},
    {8, eDisplayModeCut},
    {10, eDisplayModeGallery},
    {11, eDisplayModePseudo3d},
    {14, eDisplayModeHistogram},
    {15, eDisplayModeProfile},
    {16, eDisplayModeColocalisation},
    {17, eDisplayModeMeanOfRoi},
    {25, eDisplayModeTopography},
    {22, eDisplayModePrintPreview},
    {20, eDisplayModeLinescan},
    {21, eDisplayModeLineSelect},
    {3, eDisplayModeXT},
    {4, eDisplayModeTX},
    {5, eDisplayModeSplitXT},
    {6, eDisplayModeSplitTX},
    {13, eDisplayModeIntensityProfile},
    {19, eDisplayModeMeanOfLine},
    {18, eDisplayModeScanMeanOfRoi},
    {12, eDisplayMode3d},
};

} // namespace

std::int32_t DisplayModeOfWindowType(std::int32_t windowType) {
    for (const WindowMode& row : kModes)
        if (row.windowType == windowType)
            return row.mode;
    return eDisplayModeNone;
}

std::int32_t WindowTypeOfDisplayMode(std::int32_t mode) {
    for (const WindowMode& row : kModes)
        if (row.mode == mode)
            return row.windowType;
    return 0;
}

} // namespace ostra
