// The cooled camera set up from a parameter set.
#include <data-server/image-operations/camera/cooled_camera_setup.h>

#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/image-operations/camera/camera_feedback.h>
#include <data-server/image-operations/camera/cooled_camera_library.h>
#include <data-server/image-operations/camera/cooled_camera_parameters.h>

#include <algorithm>

namespace ostra {

std::int32_t SetUpCooledCamera(CCooledCameraLibrary* library,
                               const CCooledCameraParameters* parameters) {
    // The comma operator runs the report, drops its result and returns 0.
    if (library == nullptr || parameters == nullptr)
        return ReportInternalError(StringId::kInvalidCameraGrabParameter), 0;
    // This check precedes the setters, so a running acquisition keeps its offsets, binning and
    // levels.
    if (library->CamGetEnableAcquireImage() != 0)
        return CameraBeep(), 0;
    // The cursor object lives until the function returns, so it also covers the snap.
    const CCameraWaitCursor wait;
    // At least 1, because it divides the sizes below. The set holds unbinned sizes: 1317 x 1035 at
    // binning 2 becomes 658 x 517, the remainder dropped.
    const std::int32_t binning = std::max(1, parameters->BinningFactor);
    library->CamSetImageOffsetX(0);
    library->CamSetImageOffsetY(0);
    library->CamSetImageSizeX(parameters->ImageSizeX / binning);
    library->CamSetImageSizeY(parameters->ImageSizeY / binning);
    library->CamSetImageBinX(binning);
    library->CamSetImageBinY(binning);
    library->CamSetImageMax(parameters->MaximumLevel);
    library->CamSetImageMin(parameters->MinimumLevel);
    library->CamSetExpoTime(parameters->ExposureTimeMs);
    library->CamSetImageResolution(12);
    library->CamSetEnableImageWait(1);
    // Only this call decides the return value.
    return library->CamSnapSingleClearImage(0);
}

} // namespace ostra
