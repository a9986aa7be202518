// What the scan mean-of-regions display reads of its document: the data container (the second
// container when it holds a mean-of-regions scan's means, else the document's own), the image
// the regions were set up on, the scan's region list, and the chart data of the bars.
#pragma once

#include <data-server/analysis/scan_mean_of_roi_diagram.h>

#include <platform/automation/unknown.h>

#include <cstdint>
#include <optional>

namespace ostra {

class CImageContainer;
class CVectorOverlayModel;
class CViewDocumentLinks;

CImageContainer* ScanMeanOfRoiDataContainer(CViewDocumentLinks& links);
// Null without a second container; else the one that is not the data.
CImageContainer* ScanMeanOfRoiImageContainer(CViewDocumentLinks& links);
// The data's recording's region list when it scans regions, else none.
platform::ComPtr<CVectorOverlayModel> ScanMeanOfRoiList(CViewDocumentLinks& links);
// None without the bar, the channels bar or the data; `timePoints` limits the times to those
// shown (at most the data's).
std::optional<ScanMeanOfRoiData> ReadScanMeanOfRoiData(CViewDocumentLinks& links,
                                                       std::int32_t timePoints);

} // namespace ostra
