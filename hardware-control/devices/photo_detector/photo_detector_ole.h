// The automation face of the point detectors: the interface IPhotoDetector, which the
// collection object and every detector serve.
#pragma once

#include <hardware-control/core/family_dispatch.h>
#include <hardware-control/devices/photo_detector/photo_detectors_coll.h>
#include <hardware-control/interface/photo_detector_interface.h>

namespace mavik {

// The class the boot creates as the family's collection.
class CPhotoDetectorOle : public CPhotoDetectorsColl {
public:
    CPhotoDetectorOle() : CPhotoDetectorsColl("CPhotoDetectorOle") {}
    static const platform::DispatchMap& dispatchMap();

protected:
    using CPhotoDetectorsColl::CPhotoDetectorsColl;
    const platform::DispatchMap* AutomationMap() const override { return &dispatchMap(); }
};

} // namespace mavik
