// The recording configuration set up for a one-off scan of the instrument dialogs (a tile, a
// read-back line): one plane of one stack at zoom 1 in the given rotation and scan mode, without
// special mode, time series, triggers, scan times or regions. Sizes and name are the caller's.
#pragma once

#include <automation/object-model/client-wrappers/dispatch_driver.h>
#include <automation/object-model/client-wrappers/ostra_faces.h>

#include <string>

namespace kyr7vba {

// Throws platform::DispatchException as the puts do.
void SetUpOneOffScan(const CDispatchDriver<OleRecordingFace>& configuration, double rotation,
                     const std::string& scanMode);

} // namespace kyr7vba
