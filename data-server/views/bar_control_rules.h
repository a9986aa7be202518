// Which buttons of an image window's bars a view enables and shows: pure functions of one record
// of the image's kind and size, the document's state and the options. A calculated image is an
// image like any other. The display bar's rows are
// one table of visibility and enabling for every display-mode button.
#pragma once

#include <cstdint>
#include <vector>

namespace ostra {

class CViewDocumentLinks;

struct ViewBarRecord {
    std::int32_t kind = -1;        // K: the image's scan kind (-1 without an image)
    bool lineScan = false;         // L: K is 2 or 7
    bool meanOfRois = false;       // M: K is 6
    bool sourceMeanOfRois = false; // S6: the source container exists with scan kind 6
    std::int32_t timePoints = 1;   // T
    // The time points the document's image container holds, which a line image's time
    // buttons count as well.
    std::int32_t containerTimePoints = 1;
    // The second container's time points and planes, which count for a region-mean result.
    std::int32_t sourceTimePoints = 1;
    std::int32_t sourcePlanes = 1;
    std::int32_t planes = 1;      // P
    std::int32_t channels = 1;    // C
    std::int32_t planeSlider = 1; // PS
    bool xz = false;              // A: K is 1 or 8
    bool planeTimeSeries = false; // B
    bool xzTimeSeries = false;    // D
    bool stackTimeSeries = false; // E
    bool animation = false;       // N
    bool running = false;         // Run
    bool reuseOption = true;      // the option ReuseEnabled
    bool cropOption = true;       // the option CropEnabled
    bool imageReuse = true;       // the image's reuse-enabled flag
    bool imageCrop = true;        // the image's crop-enabled flag
    bool tvScanMode = false;      // the recording's scan mode is "TV"
    bool hasImage = false;
    bool hasSource = false;
};

// The record of the view's image and document now.
ViewBarRecord ReadViewBarRecord(CViewDocumentLinks& links, std::int32_t planeSliderCount);

// Whether a select-bar button (or the display bar's Info, 1112) is enabled when its caller wants
// it (`wanted`) in this state.
bool SelectButtonEnabled(std::int32_t id, bool wanted, const ViewBarRecord& r);
// The Animate condition, which the animation dialog follows as well.
bool AnimateEnabled(bool wanted, const ViewBarRecord& r);

struct DisplayButtonRow {
    std::int32_t id = 0;
    bool shown = false;
    bool enabled = false;
};
// Every display-mode button and Info, in the bar's order.
std::vector<DisplayButtonRow> DisplayBarRows(const ViewBarRecord& r);
// Slice, Anim and Crop of the select bar are shown unless the image holds region means.
bool SelectKindButtonShown(const ViewBarRecord& r);
// The xz labels and bitmaps go with images of kind 1, 8, 4 or 9.
bool UsesXzLabels(const ViewBarRecord& r);

} // namespace ostra
