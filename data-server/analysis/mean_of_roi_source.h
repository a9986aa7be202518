// The mean-of-ROIs job's source for a real recording: the image container, held by reference,
// and a copy of the display format with its thresholds as they were at the start, measured
// through the masked statistics of the display values.
#pragma once

#include <data-server/analysis/mean_of_roi_job.h>

#include <memory>
#include <vector>

namespace ostra {

class CDisplayFormat;
class CImageContainer;
class CVectorOverlayModel;

std::shared_ptr<IMeanOfRoiSource> MakeMeanOfRoiSource(CImageContainer* container,
                                                      const CDisplayFormat& format);

// Every region of the model, enabled or not, rasterised once into the frame at the scale; a
// region that rasterises to nothing gets a null mask.
std::vector<MeanOfRoiMask> MakeMeanOfRoiMasks(CVectorOverlayModel& regions,
                                              const MeanOfRoiRaster& raster);

} // namespace ostra
