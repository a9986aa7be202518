// The cooled camera set up from a parameter set.
#include <data-server/image-operations/camera/photometrics_camera_setup.h>

#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/image-operations/camera/camera_feedback.h>
#include <data-server/image-operations/camera/photometrics_library.h>
#include <data-server/image-operations/camera/quantix_parameters.h>

#include <algorithm>

namespace ostra {

std::int32_t SetUpPhotometricsCamera(CPhotometricsLibrary* library,
                                     const CQuantixParameters* parameters) {
    // Both refusals return 0 before any setting reaches the library, so the camera keeps its
    // former setup.
    if (library == nullptr || parameters == nullptr)
        return ReportInternalError(StringId::kInvalidCameraGrabParameter), 0;
    if (library->PhotometricsGetEnableAcquireImage() != 0)
        return CameraBeep(), 0;
    // Lives until the function returns, and so spans the snap as well as the settings.
    const CCameraWaitCursor wait;
    // Raises a factor of 0 or less to 1, which keeps the divisions below valid.
    const std::int32_t binning = std::max(1, parameters->BinningFactor);
    library->PhotometricsSetImageOffsetX(0);
    library->PhotometricsSetImageOffsetY(0);
    // The size is passed in binned pixels, rounded down: 1000 at binning 4 gives 250, and 1001
    // gives 250 too.
    library->PhotometricsSetImageSizeX(parameters->ImageSizeX / binning);
    library->PhotometricsSetImageSizeY(parameters->ImageSizeY / binning);
    library->PhotometricsSetImageBinX(binning);
    library->PhotometricsSetImageBinY(binning);
    library->PhotometricsSetImageMax(parameters->MaximumLevel);
    library->PhotometricsSetImageMin(parameters->MinimumLevel);
    library->PhotometricsSetExpoTime(parameters->ExposureTimeMs);
    library->PhotometricsSetImageResolution(12);
    library->PhotometricsSetEnableImageWait(1);
    // Snaps only after all settings are passed on, and hands the library's own result to the
    // caller.
    return library->PhotometricsSnapSingleClearImage(0);
}

} // namespace ostra
