// The shown image of a recording document, read from its window manager's painter.
#include <data-server/module/session_file_display_state.h>

#include <data-server/display/render/image_painter.h>
#include <data-server/files/formats/table/export_settings.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/recording_window_manager.h>

#include <algorithm>
#include <limits>

namespace ostra {

namespace {

// Reads the plane and time point that a document's painter shows and writes them into export
// settings, clamped to the image's size. The clamp is needed because the indices come from the
// window and the counts from the image container, and the two can disagree: with 5 planes, index 7
// becomes 4 and -1 becomes 0.
std::int32_t WithinCount(std::int32_t index, std::uint32_t count) {
    // A count of 0 is handled apart, as subtracting 1 would wrap to the largest unsigned value.
    const std::uint32_t last = count > 0 ? count - 1 : 0;
    // Capping before the cast keeps the bound from turning negative, which std::clamp does not
    // allow below its lower limit of 0.
    const auto bound = static_cast<std::int32_t>(
        std::min<std::uint32_t>(last, std::numeric_limits<std::int32_t>::max()));
    return std::clamp(index, 0, bound);
}

} // namespace

ShownImage ShownImageOf(CRecordingDocument& document) {
    const CImagePainter* painter = document.GetWindowManager().GetPainter();
    if (painter == nullptr)
        return {};
    const CDisplayFormat& format = painter->GetFormat();
    return {format.GetPlaneIndex(), format.GetTimeIndex()};
}

void StartAtShownImage(CRecordingDocument& document, ExportSettings& settings) {
    const CImageContainer* image = document.GetImageContainer();
    // Without an image there is no range to clamp to, so the settings stay untouched.
    if (image == nullptr)
        return;
    const ImageDimensions size = image->GetDimensions();
    const ShownImage shown = ShownImageOf(document);
    settings.indexZ = WithinCount(shown.plane, size.planes);
    settings.indexT = WithinCount(shown.time, size.stacks);
}

} // namespace ostra
