// The mean-of-ROIs job's source for a real recording: the image container, held by reference,
// and a copy of the display format with its thresholds as they were at the start, measured
// through the masked statistics of the display values.
#pragma once

#include <data-server/analysis/mean_of_roi_job.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace ostra {

class CDisplayFormat;
class CImageContainer;
class CVectorOverlayModel;

// `timePoints` >= 0 limits the time points to those a running scan has completed (the image
// holds every stack of the series from the scan's start).
std::shared_ptr<IMeanOfRoiSource> MakeMeanOfRoiSource(CImageContainer* container,
                                                      const CDisplayFormat& format,
                                                      std::int32_t timePoints = -1);

// Every region of the model, enabled or not, rasterised once into the frame at the scale; a
// region that rasterises to nothing gets a null mask.
std::vector<MeanOfRoiMask> MakeMeanOfRoiMasks(CVectorOverlayModel& regions,
                                              const MeanOfRoiRaster& raster);

} // namespace ostra
