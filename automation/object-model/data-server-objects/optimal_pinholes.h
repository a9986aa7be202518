// The pinhole diameters that the Tools object computes on the current recording: the diameter
// for a given size in Airy units, and the pinholes of every channel set for optimal sectioning
// (sections twice as thick as the distance between planes).
#pragma once

#include <automation/object-model/data-server-objects/kyr_root.h>

#include <platform/automation/dispatch.h>

#include <memory>

namespace kyr7vba {

// The diameter at which the detection channel object `channel` of the track object `track`
// measures `airy` Airy units; nothing changes. 0.0 when either is missing or is not such an
// object of this server.
double CalcPinholeDiameterFromAiry(const platform::ComPtr<platform::IDispatch>& track,
                                   const platform::ComPtr<platform::IDispatch>& channel,
                                   double airy);

// Every active detection channel of every active normal track of the current recording gets the
// diameter whose optical section is twice the frame spacing. Announcements are off meanwhile;
// one "optimal pinholes" event is announced at the end.
void CalculateOptimalPinholes(const std::shared_ptr<IKyrRoot>& root);

} // namespace kyr7vba
